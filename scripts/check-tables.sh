#!/bin/sh
# Checks the balancing tables in assets/refdata/ by hand, without building the game:
# layout (description line, header, rows with as many cells as the header), unique keys,
# every column of every table present, each cell readable with its column's type, and the
# cross-table rules the economy relies on. Prints one line per fault; exits 1 on any.
#
#   scripts/check-tables.sh [DIR]      (default: assets/refdata next to this script)
set -eu
dir=${1:-$(cd "$(dirname "$0")/.." && pwd)/assets/refdata}
status=0
for name in spin factory floor hero layout tipgift tipnews tipguide mission achievement shop upgrade; do
    [ -f "$dir/$name.txt" ] || { echo "$name: missing file $dir/$name.txt"; status=1; }
done
[ $status -eq 0 ] || exit 1

awk -F '\t' '
BEGIN {
    # Columns and their readers, as the record types read them.
    S["spin"] = "Index:id RewardType:RewardType Value:int Probability:int"
    S["factory"] = "Index:id PrefabName:text FactoryType:FactoryType UnlockTime:float UnlockCost:cost Name:plain RebuildSeconds:duration"
    S["floor"] = "FloorID:id Factory:id FloorNum:id UnlockTime:int Prefab:text CashPrefab:text PrestigeCost:share"
    S["hero"] = "HeroID:id FactoryID:id Level:id PrefabName:text BaseSpeed:float UnitPrice:float"
    S["layout"] = "LayoutID:id FactoryID:id Level:id PrefabName:text UnlockCost:cost"
    S["tipgift"] = "Index:id TipGiftType:TipGiftType Desc:plain"
    S["tipnews"] = "Index:id Title:plain Desc:plain"
    S["tipguide"] = "Index:id TipGuideType:TipGuideType IconStr:text Desc:plain Time:float"
    S["mission"] = "MissionId:id MissionType:MissionType Condition:int Desc:goal RewardType:RewardType RewardValue:int"
    S["achievement"] = "Index:id FactoryID:id Desc:goal FloorNum:id Condition:int Profit:float Difficulty:float AchievementType:AchievementType"
    S["shop"] = "ItemId:id ItemType:ItemType Param:price Value:int Desc:text"
    S["upgrade"] = "Index:id FactoryID:id UpgradeType:UpgradeType Name:text Icon:text Desc:goal BaseCost:int Profit:float ProfitType:ProfitType Max:id GrindRate:float"
    E["RewardType"] = "Coin=0 Item=1 Diamond=2"
    E["FactoryType"] = "A=1 B=2 C=3"
    E["TipGiftType"] = "None=0 Cash=1 GoldProduct=2"
    E["TipGuideType"] = "Upgrade=0 Research=1 Achievement=2 Mission=3 Farm=4 Shop=5 GoldItem=6 Spin=7"
    E["MissionType"] = "Null=0 UnlockFacCount=1 UnlockFloorCount=2 UpgradeTimes=3 TotalEarn=4 TotalSpend=5 SummonHeroTimes=6 MergeHeroTimes=7 PrestigeTimes=8 RebuildTimes=9 DynamicMission=100 PlayTime=101 Earn=102 Spend=103"
    E["AchievementType"] = "Product=0 Prestige=1 Rebuild=2"
    E["ItemType"] = "TimeWarp=0 Boost=1"
    E["UpgradeType"] = "Common=0 Epic=1"
    E["ProfitType"] = "ConveyorSpeed=0 ProductPrice=1 Revenue=2 GoldProduct=3 AutoCollectTime=4 BoostTime=5 ResearchCost=6 FreeCash=7"
}
function fail(msg) { printf "%s:%d: %s\n", table, FNR, msg; bad = 1 }
function isInt(v) { return v ~ /^[+-]?[0-9]+$/ && v + 0 >= -2147483648 && v + 0 <= 2147483647 }
# Ids, counts and levels: the game skips a row whose number lies outside 0..1000000.
function isId(v) { return v ~ /^[+-]?[0-9]+$/ && v + 0 >= 0 && v + 0 <= 1000000 }
function isFloat(v) { return v ~ /^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$/ && (v + 0 < 3.4e38 && v + 0 > -3.4e38) }
function enumValue(type, v,   n, i, kv, m) {
    n = split(E[type], m, " ")
    for (i = 1; i <= n; i++) { split(m[i], kv, "="); if (tolower(kv[1]) == tolower(v) || kv[2] == v) return kv[1] }
    return ""
}
FNR == 1 {
    table = FILENAME; sub(/.*\//, "", table); sub(/\.txt$/, "", table)
    nCols = split(S[table], colspec, " ")
}
/\r/ { fail("carriage return in line") }
{ line = $0; gsub(/[ \t]/, "", line) }
line == "" { fail("blank line"); next }
FNR == 2 {
    headerCells = NF
    delete col
    for (i = 1; i <= NF; i++) { h = $i; gsub(/^[ ]+|[ ]+$/, "", h); if (h in col) fail("header repeats " h); col[h] = i }
    for (c = 1; c <= nCols; c++) { split(colspec[c], p, ":"); if (!(p[1] in col)) fail("header lacks column " p[1]) }
    split(colspec[1], p, ":"); if (col[p[1]] != 1) fail("key column " p[1] " is not first")
    next
}
FNR < 3 { next }
{
    if (NF != headerCells) fail("row has " NF " cells, header has " headerCells)
    key = $1
    if ((table, key) in seen) fail("key " key " repeats line " seen[table, key])
    seen[table, key] = FNR
    rows[table]++
    for (c = 1; c <= nCols; c++) {
        split(colspec[c], p, ":"); v = $(col[p[1]]); gsub(/^[ ]+|[ ]+$/, "", v); cell[p[1]] = v
        t = p[2]
        if (t == "int" && !isInt(v)) fail(p[1] " \"" v "\" is not a 32-bit integer")
        else if (t == "id" && !isId(v)) fail(p[1] " \"" v "\" is not an id, count or level in 0..1000000")
        else if (t == "float" && !isFloat(v)) fail(p[1] " \"" v "\" is not an en-US number")
        # Prices and costs: the game reads a negative one as 0, with an error.
        else if (t == "price" && !(isInt(v) && v + 0 >= 0)) fail(p[1] " \"" v "\" is not a price of 0 or more")
        else if (t == "cost" && !(isFloat(v) && v + 0 >= 0)) fail(p[1] " \"" v "\" is not a cost of 0 or more")
        # A price in seconds of income: the game reads one below a second as 0 (no offer).
        else if (t == "duration" && !(isFloat(v) && v + 0 >= 1)) fail(p[1] " \"" v "\" is not a duration of 1 second or more")
        # Prices given in units of another price: below 1 the game offers nothing for it.
        else if (t == "share" && !(isFloat(v) && v + 0 >= 1)) fail(p[1] " \"" v "\" is not a multiple of 1 or more")
        else if ((t == "text" || t == "plain" || t == "goal") && v == "") fail(p[1] " is empty")
        else if (t == "plain" && v ~ /[{}]/) fail(p[1] " holds braces")
        else if (t == "goal" && index(v, "{0}") == 0) fail(p[1] " lacks {0}")
        else if (t in E && enumValue(t, v) == "") fail(p[1] " \"" v "\" is no " t)
    }
    if (table == "factory") factory[cell["Index"]] = 1
    if (table == "floor") {
        floors[cell["Factory"]]++
        if (cell["FloorID"] + 0 > topFloor[cell["Factory"]]) topFloor[cell["Factory"]] = cell["FloorID"] + 0
        if ((cell["Factory"], cell["FloorNum"]) in floorNum) fail("world " cell["Factory"] " repeats floor number " cell["FloorNum"])
        floorNum[cell["Factory"], cell["FloorNum"]] = 1
    }
    if (table == "layout") layout[cell["FactoryID"], cell["Level"]]++
    if (table == "achievement") {
        achWorld[cell["FactoryID"]]++
        if (enumValue("AchievementType", cell["AchievementType"]) == "Rebuild") {
            if (cell["FloorNum"] != 0) fail("a rebuild achievement counts the world (FloorNum 0)")
            # Checked against the levels the world can reach once every table is read.
            rebuildGoal[FNR] = int(cell["Condition"] * cell["Difficulty"]); rebuildWorld[FNR] = cell["FactoryID"]
        }
    }
    if (table == "upgrade") {
        ptype = enumValue("ProfitType", cell["ProfitType"]); covered[ptype] = 1
        if (cell["FactoryID"] == 0) total0[ptype] += cell["Profit"] * cell["Max"]
        else totalW[cell["FactoryID"], ptype] += cell["Profit"] * cell["Max"]
        if (ptype == "BoostTime" && cell["FactoryID"] != 0) fail("BoostTime research counts only in world 0")
    }
    if (table == "spin") spinWeight += cell["Probability"]
    if (table == "mission" && enumValue("MissionType", cell["MissionType"]) == "RebuildTimes") rebuildMission[FNR] = cell["Condition"] + 0
}
END {
    table = "cross-table"; FNR = 0
    for (f in factory) {
        if (!(f in floors)) fail("world " f " has no floors")
        for (l = 1; l <= 8; l++) if (layout[f, l] != 1) fail("world " f " has " layout[f, l] + 0 " layout rows of level " l)
        if (!(f in achWorld)) fail("world " f " has no achievements")
        for (pt in total0) if (total0[pt] + totalW[f, pt] >= 1 && (pt == "GoldProduct" || pt == "ResearchCost")) fail("world " f ": " pt " research can reach " total0[pt] + totalW[f, pt])
    }
    # A world is rebuilt only while its dearest pad (the last level of its top floor, 4^(id-1) x 1,350
    # x 10^(30 x level)) fits in a balance (10^299), and never past level 10: goals beyond the
    # levels a world can reach never complete.
    allLevels = 0
    for (f in factory) {
        reach[f] = int((299 - ((topFloor[f] - 1) * log(4) + log(1350)) / log(10)) / 30)
        if (reach[f] > 10) reach[f] = 10
        if (reach[f] < 0) reach[f] = 0
        allLevels += reach[f]
    }
    table = "achievement"
    for (r in rebuildGoal) { FNR = r; if (rebuildGoal[r] < 1 || rebuildGoal[r] > reach[rebuildWorld[r]]) fail("rebuild goal " rebuildGoal[r] " is no factory level world " rebuildWorld[r] " reaches (1.." reach[rebuildWorld[r]] ")") }
    table = "mission"
    for (r in rebuildMission) { FNR = r; if (rebuildMission[r] > allLevels) fail("rebuild goal " rebuildMission[r] " is more than the " allLevels " factory levels the worlds reach") }
    table = "cross-table"; FNR = 0
    split("ConveyorSpeed ProductPrice Revenue GoldProduct AutoCollectTime BoostTime ResearchCost FreeCash", all, " ")
    for (i = 1; i <= 8; i++) if (!(all[i] in covered)) fail("no research of profit type " all[i])
    if (spinWeight <= 0) fail("spin wheel has no positive weight")
    if (!bad) {
        n = 0; for (t in rows) { n++; out = out sprintf(" %s=%d", t, rows[t]) }
        print "tables ok:" out
    }
    exit bad
}' "$dir/spin.txt" "$dir/factory.txt" "$dir/floor.txt" "$dir/hero.txt" "$dir/layout.txt" \
    "$dir/tipgift.txt" "$dir/tipnews.txt" "$dir/tipguide.txt" "$dir/mission.txt" \
    "$dir/achievement.txt" "$dir/shop.txt" "$dir/upgrade.txt"
