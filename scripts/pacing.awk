# Pacing model of the economy, driven by the balancing tables (see scripts/pacing.sh and
# docs/balancing.md). All prices and incomes follow the game's formulas; only the robots'
# route times are estimates of the scene (TFIX, HOP, VISITS, MOVEUP), which a bot run can
# measure and feed back in.

BEGIN {
    if (MODE == "") MODE = "active"
    if (ADS == "") ADS = 0          # take flying rewards, gift and chest tips through adverts
    if (OFFLINEAD == "") OFFLINEAD = ADS # check-in: double the offline window through its advert
    if (CAP == "") CAP = 0          # pad instalments capped at 2^31 - 1
    if (TFIX == "") TFIX = 14       # s of a robot's route outside floors: spawn, gate walk, leave
    if (HOP == "") HOP = 5          # s of walking to the next floor
    if (VISITS == "") VISITS = 2.5  # floors watched per robot (two or three)
    if (MOVEUP == "") MOVEUP = 0.27 # s for the next robot to step up to the gate
    if (WALK == "") WALK = 3        # s the avatar walks to a pad before paying
    if (GAP == "") GAP = 4          # hours between two check-ins
    if (SESSION == "") SESSION = 180 # s of play per check-in
    if (WORLDS == "") WORLDS = 5    # worlds to play through
    if (LIMIT == "") LIMIT = 60 * 86400 # give up after this much wall-clock time
    WATCH = 3; VISTOR_INTERVAL = 20; FRAME = 1 / 60
    INSTALMENT_TIME = 13 * FRAME    # strictly more than 0.2 s of frames
}

FNR <= 2 { next }
FILENAME ~ /factory\.txt$/ { unlockCost[$1] = $5 + 0; nWorlds++; next }
FILENAME ~ /floor\.txt$/ { floorId[$2, $3] = $1 + 0; next }
FILENAME ~ /upgrade\.txt$/ {
    if (NORES) next
    if ($3 != "Common" && $3 != "0") next
    k = $2 + 0
    if ($9 != "ProductPrice" && $9 != "Revenue" && $9 != "GoldProduct" && $9 != "FreeCash") next
    j = ++nRes[k]
    resType[k, j] = $9; resBase[k, j] = $7; resProfit[k, j] = $8; resMax[k, j] = $10; resGrind[k, j] = $11
    next
}
FILENAME ~ /achievement\.txt$/ {
    if (NOACH) next
    k = $2 + 0; j = ++nAch[k]
    achFloor[k, j] = $4 + 0; achGoal[k, j] = int($7 * $5); achProfit[k, j] = $6
    next
}

function pow4(e) { return 4 ^ e }
function profitOf(type,   j, s) {
    s = 0
    for (j = 1; j <= nRes[w]; j++) if (resType[w, j] == type) s += resProfit[w, j] * lv[j]
    return s
}
function bonus() { return 1 + profitOf("ProductPrice") + profitOf("Revenue") + achSum }
function price(n) { return L[n] > 0 ? pow4(floorId[w, n] - 1) * (5 * L[n] + 5) * bonus() : 0 }
function gatePrice() { return pow4(7 * w - 7) * ((5 * g1 + 5) * U * w) }
function checkTime() { return 3 - 0.1 * g2 }
function robotRate(speed,   tc, pop, gate) {
    tc = (TFIX + VISITS * (WATCH * (1 - profitOf("GoldProduct")) + HOP) + checkTime()) / speed
    pop = 8 * g1 / tc
    gate = speed / (checkTime() + MOVEUP)
    return pop < gate ? pop : gate
}
function avgPrice(   n, s) { s = 0; for (n = 1; n <= U; n++) s += price(n); return s / U }
function baseIncome(   n, s) {
    s = 0; for (n = 1; n <= U; n++) s += price(n) / VISTOR_INTERVAL
    return s + gatePrice() / checkTime()
}
# Coins per second actually earned while the game is open (every pile collected).
function realIncome(   lam, f) {
    lam = robotRate(1)
    if (ADS) {
        # A flying reward every ~125 s: half the time free cash, half a 30 s double-speed boost.
        f = 0.5 * 30 / 125
        lam = (1 - f) * lam + f * robotRate(2)
    }
    return lam * (gatePrice() + VISITS * avgPrice()) + adsIncome()
}
# Flying free cash (300 s of base income), treasure chests (3 x 10..29 s every 180 s) and cash
# gifts taken with the x10 advert (0.3 x 10..29 s, every 120 s half of the time).
function adsIncome() {
    if (!ADS) return 0
    return baseIncome() * (0.5 * 300 * (1 + profitOf("FreeCash")) / 125 + 58.5 / 180 + 0.5 * 58.5 / 120)
}
function researchCost(j,   x, n, r) {
    x = 2 * (resGrind[w, j] * ((lv[j] + 1) * 0.43)); n = int(x); r = x - n
    return 10 ^ n * (10 ^ (8 * (w - 1)) * resBase[w, j]) * (1 + r)
}
function padTime(cost,   step) {
    step = int(cost * 0.1)
    if (CAP && step > 2147483647) step = 2147483647
    if (step < 1) step = 1
    return WALK + INSTALMENT_TIME * int((cost + step - 1) / step)
}

# Cost and effect of option o: "u" unlock next floor, "l<n>" level floor n, "gm"/"gc" gate,
# "r<j>" research j. Returns the cost; sets gain to the income it adds.
function tryOption(o,   cost, before, n, j) {
    before = realIncome(); cost = -1
    if (o == "u") { if (U >= 8) return -1; cost = pow4(floorId[w, U + 1] - 1) * 150; U++; L[U] = 1; gain = realIncome() - before; L[U] = 0; U--; return cost }
    if (o ~ /^l/) { n = substr(o, 2) + 0; if (L[n] >= 10) return -1; cost = pow4(floorId[w, n] - 1) * (L[n] * 150); L[n]++; gain = realIncome() - before; L[n]--; return cost }
    if (o == "gm") { if (g1 >= 10) return -1; cost = pow4(U - 1) * (g1 * 150); g1++; gain = realIncome() - before; g1--; return cost }
    if (o == "gc") { if (g2 >= 10) return -1; cost = pow4(U - 1) * (g2 * 150); g2++; gain = realIncome() - before; g2--; return cost }
    if (o ~ /^r/) { j = substr(o, 2) + 0; if (lv[j] >= resMax[w, j]) return -1; cost = researchCost(j); lv[j]++; gain = realIncome() - before; lv[j]--; return cost }
    return -1
}
function apply(o,   n, j) {
    if (o == "u") { U++; L[U] = 1; upgrades += 0; floorsOpen++; return }
    if (o ~ /^l/) { n = substr(o, 2) + 0; L[n]++; upgrades++; return }
    if (o == "gm") { g1++; upgrades++; return }
    if (o == "gc") { g2++; upgrades++; return }
    if (o ~ /^r/) { j = substr(o, 2) + 0; lv[j]++; return }
}
# The best purchase by income gained per coin; "" when nothing helps.
function bestOption(   i, o, c, s, bestS) {
    best = ""; bestS = 0
    nOpt = 0
    opt[++nOpt] = "u"; opt[++nOpt] = "gm"; opt[++nOpt] = "gc"
    for (i = 1; i <= U; i++) opt[++nOpt] = "l" i
    for (i = 1; i <= nRes[w]; i++) opt[++nOpt] = "r" i
    for (i = 1; i <= nOpt; i++) {
        o = opt[i]; c = tryOption(o)
        if (c <= 0 || gain <= 0) continue
        s = gain / c
        if (s > bestS) { bestS = s; best = o; bestCost = c; bestGain = gain }
    }
    return best
}

function enterWorld(k,   n, j) {
    w = k; U = 1; g1 = 1; g2 = 1; achSum = 0
    for (n = 1; n <= 8; n++) { L[n] = 0; shows[n] = 0 }
    L[1] = 1; showsAll = 0
    for (j = 1; j <= nRes[w]; j++) lv[j] = 0
    for (j = 1; j <= nAch[w]; j++) claimed[j] = 0
    floorsOpen++
}
function countShows(dt,   piles, n, j, got) {
    piles = VISITS * robotRate(1) * dt
    for (n = 1; n <= U; n++) shows[n] += piles / U
    showsAll += piles
    for (j = 1; j <= nAch[w]; j++) {
        if (claimed[j]) continue
        got = achFloor[w, j] == 0 ? showsAll : shows[achFloor[w, j]]
        if (got >= achGoal[w, j]) { claimed[j] = 1; achSum += achProfit[w, j] }
    }
}
function clock(t,   d, h, m) {
    if (t < 3600) return sprintf("%dm%02ds", int(t / 60), int(t) % 60)
    if (t < 86400) return sprintf("%dh%02dm", int(t / 3600), int(t / 60) % 60)
    return sprintf("%dd%02dh", int(t / 86400), int(t / 3600) % 24)
}
function mark(what) {
    printf "%-8s %-22s %10s %10s  real %-10.3g base %-10.3g coins %-10.3g played %s\n", \
        "world" w, what, clock(now), (MODE == "checkin" ? "s#" sessions : ""), realIncome(), baseIncome(), coins, clock(played)
}

# One second of play: earn, claim, and spend greedily (or save for the next world).
function playSecond(   o, saveTime, nx) {
    coins += realIncome(); played++; now++
    countShows(1)
    if (now < busyUntil) return
    nx = w + 1
    if (U == 8 && nx <= WORLDS && nx <= nWorlds && coins >= unlockCost[nx]) {
        mark("next world in reach")
        enterWorld(nx)
        mark("entered")
        reached2 = reached8 = 0
        return
    }
    o = bestOption()
    if (o == "") return
    if (U == 8 && nx <= WORLDS && nx <= nWorlds) {
        saveTime = (unlockCost[nx] - coins) / realIncome()
        if (bestCost / bestGain > saveTime) return
    }
    if (coins < bestCost) return
    coins -= bestCost
    apply(o)
    if (TRACE && w <= TRACE) printf "  %-9s %-6s cost %-10.3g real %-10.3g base %-10.3g\n", clock(now), o, bestCost, realIncome(), baseIncome()
    busyUntil = now + padTime(bestCost)
    if (U >= 2 && !reached2) { reached2 = 1; mark("floor 2 open") }
    if (U >= 8 && !reached8) { reached8 = 1; mark("floor 8 open") }
    if (U == 8 && !done[w] && allMax()) { done[w] = 1; mark("all floors level 10") }
}
function allMax(   n) { for (n = 1; n <= 8; n++) if (L[n] < 10) return 0; return 1 }

END {
    printf "# mode=%s ads=%d cap=%d TFIX=%s HOP=%s VISITS=%s", MODE, ADS, CAP, TFIX, HOP, VISITS
    if (MODE == "checkin") printf " GAP=%sh SESSION=%ss", GAP, SESSION
    printf "\n"
    coins = 0; now = 0; played = 0; sessions = 0
    enterWorld(1)
    mark("start")
    if (MODE == "checkin") {
        while (now < LIMIT && !(w == WORLDS && U == 8 && reached8)) {
            sessions++
            if (sessions > 1) {
                # Away longer than 300 s: a tenth of 300 s of base income at once, then the
                # offline window's advert doubles the window's 300 s.
                coins += baseIncome() * 300 * 0.1
                if (OFFLINEAD) coins += baseIncome() * 300 * 2
            }
            busyUntil = now
            for (s = 0; s < SESSION; s++) playSecond()
            now += GAP * 3600 - SESSION
        }
    } else {
        while (now < LIMIT && !(w == WORLDS && U == 8 && allMax())) playSecond()
    }
    mark("end of run")
}
