int a = '\x41;
