#!/usr/bin/env python3
# Strength table from the simulator's summary lines (DIR/out_A_B_C_CHUNK.json):
# per pairing the hands, seat 0's wins and win share among the hands with a
# winner, the money change per hand in seed money, all with 95 % intervals,
# and the mean decision time per level.
import collections, glob, json, math, sys
groups = collections.defaultdict(list)
for f in sorted(glob.glob(sys.argv[1] + '/out_*.json')):
    try:
        d = json.loads(open(f).read().strip().splitlines()[-1])
    except Exception:
        continue
    groups[tuple(d['ai_levels'])].append(d)
print('| seat 0 | seats 1, 2 | hands | seat-0 wins / hands with a winner | seat-0 win share (95 %) | seat-0 money per hand, seed money (95 %) | seats 1, 2 money per hand | mean decision time per level (us) |')
print('|---|---|---|---|---|---|---|---|')
order = sorted(groups, key=lambda k: (k[0], k[1]))
for key in order:
    runs = groups[key]
    hands = sum(r['hands'] for r in runs)
    wins = [sum(r['wins'][s] for r in runs) for s in range(3)]
    won = sum(wins)
    p = wins[0] / won
    half = 1.96 * math.sqrt(p * (1 - p) / won)
    money = []
    for s in range(3):
        n = s1 = s2 = 0.0
        for r in runs:
            ni = r['hands']; m = r['money_per_hand'][s]; h = r['money_per_hand_ci95'][s]
            sd = h * math.sqrt(ni) / 1.96
            n += ni; s1 += m * ni; s2 += (ni - 1) * sd * sd + ni * m * m
        mean = s1 / n
        var = (s2 - n * mean * mean) / (n - 1)
        money.append((mean, 1.96 * math.sqrt(max(var, 0)) / math.sqrt(n)))
    levels = max(len(r['decisions']) for r in runs)
    dec = [sum(r['decisions'][l] for r in runs if l < len(r['decisions'])) for l in range(levels)]
    t = []
    for l in range(levels):
        tot = sum(r['decisions'][l] * r['decision_us'][l] for r in runs if l < len(r['decisions']))
        t.append(tot / dec[l] if dec[l] else 0)
    times = ', '.join(f'L{l} {t[l]:.1f}' for l in range(levels) if dec[l])
    print(f'| {key[0]} | {key[1]},{key[2]} | {hands} | {wins[0]} / {won} | {100*p:.1f} % ± {100*half:.1f} | {money[0][0]:+.2f} ± {money[0][1]:.2f} | {money[1][0]:+.2f} ± {money[1][1]:.2f}, {money[2][0]:+.2f} ± {money[2][1]:.2f} | {times} |')
