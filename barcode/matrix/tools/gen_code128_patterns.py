#!/usr/bin/env python3
"""Prints the bar and space widths of the character values 0 to 105 (the Code 128 set that
Code 16K shares), one per line, as used in barcode/Code128Patterns.h.

The widths are read off Code 128 symbols made by the zint command-line tool whose character
values are known: single characters of set B with their start and check characters, pairs
chosen for the check values 97 to 102, and data that starts in sets A and C or switches set.
Every value read twice must agree.
"""
import subprocess
def dump(data, extra=()):
    r=subprocess.run(['zint','-b','20','--esc','--dump','-d',data,*extra],capture_output=True,text=True)
    bits=''.join(bin(int(x,16))[2:].zfill(8) for x in r.stdout.split())
    return bits
def widths(b):
    w=[];cur=b[0];n=0
    for ch in b:
        if ch==cur: n+=1
        else: w.append(n);cur=ch;n=1
    w.append(n); return ''.join(map(str,w))
table={}
def learn(data, values, extra=()):
    bits=dump(data,extra)
    for k,v in enumerate(values):
        s=widths(bits[11*k:11*k+11])
        assert len(s)==6 and sum(map(int,s))==11,(data,s)
        if v in table: assert table[v]==s,(v,s,table[v])
        table[v]=s
    return bits
for v in range(96):
    ch=chr(32+v)
    esc = '\\\\' if ch=='\\' else ch
    learn(esc,[104,v,(104+v)%103])
for t in range(97,103):
    for v1 in range(96):
        v2=[x for x in range(96) if (104+v1+2*x)%103==t]
        if v2:
            d=chr(32+v1)+chr(32+v2[0]); d=d.replace('\\','\\\\')
            learn(d,[104,v1,v2[0],t]); break
learn('\\x01',[103,65,(103+65)%103])
learn('12',[105,12,(105+12)%103])
# Code B (100) after set C digits: "1234a" -> 105,12,34,100,65,check
learn('1234a',[105,12,34,100,65])
learn('a\\x01\\x02',[104,65,101,65,66])
assert not set(range(106))-set(table)
out=[table[v] for v in range(106)]
print('\n'.join(out))
