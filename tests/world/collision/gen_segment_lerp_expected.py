#!/usr/bin/env python3
"""Exact-integer model of segment_lerp: prints the cases of SegmentLerpAcrossItsWidths."""

def wrap32(v):
    v &= 0xffffffff
    return v - (1<<32) if v >= 1<<31 else v
def lerp(p0,p1,a,b):
    bits = abs(b).bit_length()
    if bits > 32:
        a >>= bits-32; b >>= bits-32
    if b == 0: return p0
    num = a * (1<<30)
    f = abs(num)//abs(b)
    if (num<0) != (b<0): f = -f
    r = num - f*b
    if 2*abs(r) >= abs(b): f += 1 if (num<0)==(b<0) else -1
    out=[]
    for c0,c1 in zip(p0,p1):
        p = f*wrap32(c1-c0)
        m = (abs(p) + (1<<29)) >> 30
        s = c0 + (-m if p<0 else m)
        out.append(max(-(1<<31), min((1<<31)-1, s)))
    return out
M=(1<<31)-1; m=-(1<<31)
cases=[
 ((m,0,5),(M,-7,65536*3),(1<<32)-1,(1<<32)-1),
 ((1000,-1000,0),(2000,1000,-65536),1<<32,3),
 ((0,10,-10),(3,-3,7),(1<<31)+5,1),
 ((0,0,0),(M,-M,12345),3,2),
 ((65536,0,-65536),(0,65536*7,65536),-7,3),
 ((12,34,56),(65536*100,-65536*100,99),(1<<39)+12345,(1<<40)-1),
 ((5,6,7),(8,9,10),-(1<<32),5),
 ((0,0,0),(M,m,1),1,(1<<32)-1),
 ((0,0,0),(65536*10,0,0),1,4),
]
for p0,p1,a,b in cases:
    r=lerp(p0,p1,a,b)
    print("        {{%d, %d, %d}, {%d, %d, %d}, %d, %d, {%d, %d, %d}}," % (*p0,*p1,a,b,*r))
for p0,p1,a,b in [((0,-5,100),(M,5,-100),(1<<32)-1,(1<<31)+1),((0,-5,100),(M,5,-100),(1<<32)-1,1<<31)]:
    r=lerp(p0,p1,a,b)
    print("        {{%d, %d, %d}, {%d, %d, %d}, %d, %d, {%d, %d, %d}}," % (*p0,*p1,a,b,*r))
