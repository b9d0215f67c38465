"""Decodes Xbox IMA ADPCM blocks of a file: channels and frames wanted as arguments; prints the samples."""
import struct, sys
STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
ADJUST = [-1, -1, -1, -1, 2, 4, 6, 8]
data, ch, wanted = open(sys.argv[1], 'rb').read(), int(sys.argv[2]), int(sys.argv[3])
out = []
for b in range(len(data) // (36 * ch)):
    block, frames = data[b * 36 * ch:(b + 1) * 36 * ch], [[] for _ in range(ch)]
    for c in range(ch):
        pred, index = struct.unpack_from('<h', block, 4 * c)[0], min(block[4 * c + 2], 88)
        frames[c].append(pred)
        for j in range(63):
            byte = block[4 * ch * (j // 8 + 1) + 4 * c + (j // 2) % 4]
            n = byte >> 4 if j % 2 else byte & 15
            diff = ((n & 7) * 2 + 1) * STEPS[index] >> 3
            pred = max(-32768, min(32767, pred - diff if n & 8 else pred + diff))
            index = max(0, min(88, index + ADJUST[n & 7]))
            frames[c].append(pred)
    out += [frames[c][f] for f in range(64) for c in range(ch)]
print(' '.join(str(v) for v in out[:wanted * ch]))
