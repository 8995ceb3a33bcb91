/* Nested blocks with locals, one of them initialised, before IRQ_ON. */
void main() {
    char a;
    {
        int b;
        {
            char d = 1;
        }
    }
    IRQ_ON;
}
