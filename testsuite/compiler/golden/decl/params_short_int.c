/* A prototype and a definition that spell the parameter type short and short int. */
short f(short a);
short f(short int a) { }
