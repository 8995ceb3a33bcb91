/* Multiplication picks its routine by the signedness of each operand and by
   which register pair holds which operand; every pairing at both widths,
   with the right operand simple and stacked, and widths mixed.
   expect: r[0]=-1400 r[1]=-1400 r[2]=49 r[3]=40000 r[4]=-1400 r[5]=-1400 r[6]=49 r[7]=40000
   expect: r[8]=-30000 r[9]=-30000 r[10]=900 r[11]=0x4240 r[12]=-30000 r[13]=-30000
   expect: r[14]=900 r[15]=-7000 r[16]=-6000 r[17]=-7000
*/
char sc;
unsigned char uc;
int si;
unsigned ui;
int r[18];

void main()
{
    sc = -7;
    uc = 200;
    si = -30;
    ui = 1000;
    r[0] = sc * uc;
    r[1] = uc * sc;
    r[2] = sc * sc;
    r[3] = uc * uc;
    r[4] = sc * (uc | 0);
    r[5] = uc * (sc | 0);
    r[6] = sc * (sc | 0);
    r[7] = uc * (uc | 0);
    r[8] = si * ui;
    r[9] = ui * si;
    r[10] = si * si;
    r[11] = ui * ui;
    r[12] = si * (ui | 0);
    r[13] = ui * (si | 0);
    r[14] = si * (si | 0);
    r[15] = sc * ui;
    r[16] = uc * si;
    r[17] = ui * (sc | 0);
}
