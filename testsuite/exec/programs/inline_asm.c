/* Inline assembler: a file-level block that defines a routine called from C
   through a prototype (its argument is on the data stack, its result goes
   back in s2), and blocks inside a function that read a local through the
   frame pointer, run a loop of their own and store into globals by their
   CONSTANT names.
   expect: doubled=42 fromasm=8 loops=5 sum=15 both=0x1234
*/
char doubled, fromasm, loops, sum;
int both;

char twice(char v);
int pair();

asm {
_twice:
        FETCH   s2,(sF)
        ADD     s2,s2
        RETURN

; a two-byte result in s3:s2
_pair:  LOAD    s3,12
        load    s2,34
        return
}

void main()
{
    char local;
    local = 5;
    doubled = twice(21);
    asm {
        LOAD    sD,sE
        SUB     sD,01
        FETCH   s0,(sD)
        ADD     s0,03
        STORE   s0,_fromasm
    }
    asm {
        LOAD    s0,00
        LOAD    s1,05

asm_loop:
        ADD     s0,s1
        SUB     s1,01
        JUMP    NZ,asm_loop
        STORE   s0,_sum
        LOAD    s0,05
        STORE   s0,_loops
    }
    both = pair();
}
