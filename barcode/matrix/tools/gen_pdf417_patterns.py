#!/usr/bin/env python3
"""Writes Pdf417Patterns.cpp: the bar patterns of the 929 codewords in the three clusters.

The patterns are read off symbols made by the zint command-line tool: long digit strings go
into numeric compaction, so every codeword of the symbol is known (the data codewords from
the digits, the padding, and the check codewords computed here), and each one's 17 modules
are cut from zint's --dump output. Every pattern is checked for 17 modules, its cluster
number and for agreement wherever a codeword appears again.
Usage: gen_pdf417_patterns.py > /dev/null  (writes Pdf417Patterns.cpp beside this folder)
"""
import subprocess, random, sys
P=929
def gen(k):
    g=[1]
    for i in range(1,k+1):
        r=pow(3,i,P); ng=[0]*(len(g)+1)
        for j,c in enumerate(g):
            ng[j]=(ng[j]+c)%P; ng[j+1]=(ng[j+1]-c*r)%P
        g=ng
    # g[0]=1 leading; coefficients c_i of x^i
    return [g[len(g)-1-i] for i in range(k)]
def rs(data,k):
    c=gen(k); chk=[0]*k
    for d in data:
        t=(d+chk[0])%P
        for j in range(k-1):
            chk[j]=(chk[j+1]-(t*c[k-1-j])%P+P)%P
        chk[k-1]=(P-(t*c[0])%P)%P
    return [(P-x)%P if x else 0 for x in chk]
assert rs([5,453,178,121,239],2)==[471,661], rs([5,453,178,121,239],2)
table={}
def need(cl):
    return [v for v in range(929) if (v,cl) not in table]
random.seed(1)
COLS=10
def run(groups,sec):
    digits=''
    for g in groups:
        N=sum(c*900**(14-i) for i,c in enumerate(g))
        assert 10**44<=N<2*10**44
        digits+=str(N-10**44).zfill(44)
    n=2+15*len(groups); k=2**(sec+1)
    out=subprocess.run(['zint','-b','55','--cols=%d'%COLS,'--secure=%d'%sec,'--dump','-d',digits],capture_output=True,text=True).stdout.split('\n')
    rowsbits=[''.join(bin(int(x,16))[2:].zfill(8) for x in l.split()) for l in out if l.strip()]
    R=len(rowsbits)
    total=COLS*R
    stream=[0,902]+[c for g in groups for c in g]
    stream+= [900]*(total-k-len(stream))
    stream[0]=total-k
    stream+=rs(stream,k)
    assert len(stream)==total
    for p,v in enumerate(stream):
        r=p//COLS; col=p%COLS; cl=r%3
        bits=rowsbits[r][34+17*col:51+17*col]
        # widths
        w=[];cur=bits[0];cnt=0
        for b in bits:
            if b==cur: cnt+=1
            else: w.append(cnt);cur=b;cnt=1
        w.append(cnt)
        s=''.join(map(str,w)); assert len(s)==8 and bits[0]=='1',(s,bits)
        if (v,cl) in table: assert table[(v,cl)]==s,(v,cl,s,table[(v,cl)])
        else: table[(v,cl)]=s
it=0
while any(need(c) for c in range(3)) and it<400:
    it+=1
    # build groups: positions p = 2+15*gi+j ; cluster ((p)//COLS)%3
    groups=[]
    pend={c:need(c) for c in range(3)}
    for c in range(3): random.shuffle(pend[c])
    for gi in range(20):
        g=[500]
        for j in range(1,15):
            p=2+15*gi+j; cl=(p//COLS)%3
            vs=[v for v in pend[cl] if v<900]
            if vs: v=vs[0]; pend[cl].remove(v)
            else: v=random.randrange(900)
            g.append(v)
        groups.append(g)
    run(groups, 8 if it>3 else 2)
    print(it,[len(need(c)) for c in range(3)],file=sys.stderr)
assert table[(0,0)]=='31111136'
for (v,cl),s in table.items():
    w=list(map(int,s)); assert sum(w)==17 and (w[0]-w[2]+w[4]-w[6]+9)%9==3*cl
    # note cluster formula uses bars
import os
def mask(s):
    bits='';col='1'
    for ch in s:
        bits+=col*int(ch); col='0' if col=='1' else '1'
    return int(bits,2)
out=['// Bar patterns of the 929 PDF417 codewords in the clusters 0, 3 and 6, as 17-module',
'// masks (first module in bit 16, 1 = bar). Produced by tools/gen_pdf417_patterns.py.','',
'#include "barcode/matrix/Pdf417.h"','','namespace vantu::matrixcode {','',
'const uint32_t kPdf417Patterns[929][3] = {']
for v in range(929):
    out.append('    {0x%05X, 0x%05X, 0x%05X},'%tuple(mask(table[(v,c)]) for c in range(3)))
out+=['};','','} // namespace vantu::matrixcode','']
here=os.path.dirname(os.path.abspath(__file__))
open(os.path.join(here,'..','Pdf417Patterns.cpp'),'w').write('\n'.join(out))
