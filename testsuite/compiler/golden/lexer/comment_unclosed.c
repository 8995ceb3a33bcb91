void f() { /* never closed
}
