#!/usr/bin/env python3
"""Writes MaxiCodeTables.cpp: the module grid (which bit of which codeword each of the 33 × 30
modules carries) and the values of every character in the code sets A to E.

Both are read off symbols made by the zint command-line tool. Grid: symbols of random data
in modes 2, 4 and 5, whose 144 codewords are known (set A letters and digits, the primary
message, and the Reed-Solomon checks computed here); each module is matched with the one
codeword bit that agrees with it in every symbol. Code sets: for each set a run of one of its
characters, with each byte value put in the middle; a value the set holds changes exactly one
codeword, which is the character's value in that set.
Usage: gen_maxicode_tables.py  (writes MaxiCodeTables.cpp beside this folder)
"""
import json, os, random, subprocess, sys
# GF(64), x^6 + x + 1
EXP=[0]*64; LOG=[0]*64; v=1
for i in range(63):
    EXP[i]=v; LOG[v]=i; v<<=1
    if v&64: v^=0x43
def mul(a,b): return 0 if a==0 or b==0 else EXP[(LOG[a]+LOG[b])%63]
def gen(k):
    g=[1]
    for i in range(1,k+1):
        r=EXP[i%63]; ng=[0]*(len(g)+1)
        for j,c in enumerate(g): ng[j]^=c; ng[j+1]^=mul(c,r)
        g=ng
    return [g[k-i] for i in range(k)]
def rs(data,k):
    g=gen(k); c=[0]*k
    for d in data:
        t=d^c[0]
        for j in range(k-1): c[j]=c[j+1]^mul(g[k-1-j],t)
        c[k-1]=mul(g[0],t)
    return c
def codewords(vals, ecc=20, sec=84):
    prim=vals[:10]; s=vals[10:]
    cw=prim+rs(prim,10)
    E=s[0::2]; O=s[1::2]; cE=rs(E,ecc); cO=rs(O,ecc)
    inter=[]
    for a,b in zip(cE,cO): inter+= [a,b]
    return cw+s+inter
def dump(mode,data):
    out=subprocess.run(['zint','-b','57','--mode=%d'%mode,'--dump','-d',data],capture_output=True,text=True).stdout.split('\n')
    rows=[''.join(bin(int(x,16))[2:].zfill(8) for x in l.split())[:30] for l in out if l.strip()]
    assert len(rows)==33
    return rows
def primary2(post, plen, country, service, mode=2):
    n = mode | (post << 4) | (plen << 34) | (country << 40) | (service << 50)
    return [(n >> (6*k)) & 63 for k in range(10)]
def dump2(mode,data,prim=None):
    args=['zint','-b','57','--mode=%d'%mode,'--dump','-d',data]
    if prim: args.insert(3,'--primary='+prim)
    r=subprocess.run(args,capture_output=True,text=True)
    out=r.stdout.split('\n')
    rows=[''.join(bin(int(x,16))[2:].zfill(8) for x in l.split())[:30] for l in out if l.strip()]
    assert len(rows)==33,(r.stderr,args)
    return rows

random.seed(7)
ALPH='ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'
def rnd(n):
    while True:
        s=''.join(random.choice(ALPH) for _ in range(n))
        # no run of 9 digits
        run=0;ok=True
        for ch in s:
            run = run+1 if ch.isdigit() else 0
            if run>=9: ok=False
        if ok: return s
def val(ch): return ord(ch)-64 if ch.isalpha() else ord(ch)
samples=[]
for n in range(25):
    d=rnd(93); samples.append((codewords([4]+[val(c) for c in d]),dump2(4,d)))
for n in range(25):
    d=rnd(77); samples.append((codewords([5]+[val(c) for c in d],28,68),dump2(5,d)))
for n in range(30):
    plen=random.randint(1,9); post=random.randrange(10**(plen-1) if plen>1 else 0,10**plen)
    country=random.randrange(1000); service=random.randrange(1000)
    d=rnd(84)
    prim='%0*d%03d%03d'%(plen,post,country,service)
    samples.append((codewords(primary2(post,plen,country,service)+[val(c) for c in d]),dump2(2,d,prim)))
grid={}; used={}
for r in range(33):
    for c in range(30):
        bits=[s[1][r][c] for s in samples]
        if len(set(bits))==1:
            grid[(r,c)]=('fixed',bits[0]); continue
        cands=[(i,b) for i in range(144) for b in range(6) if all(((s[0][i]>>(5-b))&1)==int(s[1][r][c]) for s in samples)]
        if len(cands)!=1: print('cell',r,c,cands,file=sys.stderr); grid[(r,c)]=None; continue
        grid[(r,c)]=cands[0]; used[cands[0]]=(r,c)
print(len(used),file=sys.stderr)
print('missing',[(i,b) for i in range(144) for b in range(6) if (i,b) not in used],file=sys.stderr)
print('fixed dark',[k for k,v in grid.items() if v==('fixed','1')],file=sys.stderr)
g={'%d,%d'%k:list(v) if v else None for k,v in grid.items()}


import subprocess, json, sys

cellof={}
for k,v in g.items():
    if v and v[0]!='fixed': cellof[tuple(v)]=tuple(map(int,k.split(',')))
def read(rows):
    cw=[]
    for i in range(144):
        v=0
        for b in range(6):
            c=cellof.get((i,b)); v=v*2+(int(rows[c[0]][c[1]]) if c else 0)
        cw.append(v)
    return cw
def enc(data_bytes):
    esc=''.join('\\x%02X'%b for b in data_bytes)
    rows=dump2x(esc)
    cw=read(rows)
    prim=cw[:10]; assert cw[10:20]==rs(prim,10),'rs'
    return prim[1:]+cw[20:20+84]
def dump2x(esc):
    args=['zint','-b','57','--mode=4','--esc','--binary','--dump','-d',esc]
    r=subprocess.run(args,capture_output=True,text=True)
    rows=[''.join(bin(int(x,16))[2:].zfill(8) for x in l.split())[:30] for l in r.stdout.split('\n') if l.strip()]
    assert len(rows)==33,(r.stderr)
    return rows

ctx={'A':65,'B':97,'C':192,'D':224,'E':149}
res={}
for S,cc in ctx.items():
    base=enc([cc]*11)
    for c in range(256):
        e=enc([cc]*5+[c]+[cc]*5)
        diff=[i for i in range(len(e)) if e[i]!=base[i]]
        if len(diff)==1: res.setdefault(str(c),{})[S]=e[diff[0]]
        elif len(diff)==0: res.setdefault(str(c),{})[S]=None
sets=res
ctxval={'A':1,'B':1,'C':0,'D':0,'E':48}
rows=[]
for r in range(33):
    row=[]
    for c in range(30):
        v=g['%d,%d'%(r,c)]
        if v is None: row.append(0)
        elif v[0]=='fixed': row.append(-1 if v[1]=='1' else 0)
        else: row.append(1+v[0]*6+v[1])
    rows.append(row)
# The one bit that never varies (the top bit of the mode, 0 in every supported mode) sits
# between the other bits of codeword 0.
assert rows[16][19]==0; rows[16][19]=1+0*6+2
vals=[]
for c in range(256):
    d=sets.get(str(c)) or {}
    vals.append([(d[S] if d[S] is not None else ctxval[S]) if S in d else -1 for S in 'ABCDE'])
assert all(any(x>=0 for x in v) for v in vals)
out=['// Module grid and code sets of MaxiCode, as the symbology defines them. Produced by',
'// tools/gen_maxicode_tables.py.','','#include "barcode/matrix/MaxiCode.h"','','namespace vantu::matrixcode {','',
'// Per module of the 33 rows of 30: 0 light, -1 always dark, else 1 + 6 × codeword + bit','// (bit 0 the most significant of the six).',
'const int16_t kMaxiGrid[33][30] = {']
for row in rows:
    out.append('    {'+', '.join(str(x) for x in row)+'},')
out+=['};','','// Value of every character in the code sets A to E, -1 where a set lacks it.','const int8_t kMaxiValues[256][5] = {']
for c,v in enumerate(vals):
    out.append('    {'+', '.join(str(x) for x in v)+'}, // %d'%c)
out+=['};','','} // namespace vantu::matrixcode','']
here=os.path.dirname(os.path.abspath(__file__))
open(os.path.join(here,'..','MaxiCodeTables.cpp'),'w').write('\n'.join(out))
