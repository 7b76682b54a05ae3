/*
 * Follows a table from raw text to typed records and fixes what happens to irregular input at each
 * stage. D2TableMgr first splits the text into rows keyed by the text of their first cell, then
 * LoadByTable converts the keys and lets each record read its columns through the RefBase readers.
 * Most tests go through Load, which keeps the records together with everything logged. ParseValue,
 * GetList and GetRef are also tested directly, since they differ in how they report a failure.
 */
#include "engine/core/Log.h"
#include "framework/data/D2TableMgr.h"
#include "framework/data/RefRecord.h"

#include <gtest/gtest.h>

namespace {

using engine::LogCapture;
using engine::LogLevel;

enum class Currency { Cash = 0, Diamond = 1, Ticket = 2 };

}  // namespace

// Gives the parser the member names to match cells against and the type name that appears in its
// messages. It must be specialised before RefSample uses the enumeration.
template <>
struct engine::EnumTraits<Currency> {
    static constexpr std::string_view Name = "Currency";
    static constexpr EnumMember<Currency> Members[] = {
        {"Cash", Currency::Cash}, {"Diamond", Currency::Diamond}, {"Ticket", Currency::Ticket}};
};

namespace {

// A small record with one column of every reader kind.
class RefSample : public RefRecord<RefSample> {
public:
    static constexpr std::string_view ClassName = "RefSample";
    int Id = 0;
    float Rate = 0;
    bool Flag = false;
    std::string Name;
    Currency Kind{};

    static const RecordFields& Fields() {
        static const RecordFields table{GS_FIELDS(RefSample, Id, Rate, Flag, Name, Kind)};
        return table;
    }
};

const char* kHeader = "Id\tRate\tFlag\tName\tKind";

struct Loaded {
    // A map of its own, so tests that use Load do not share records through the static
    // RefSample::cacheMap.
    RefSample::CacheMap records;
    LogCapture log;
};

// Parses `text` and builds its records, capturing everything logged on the way.
std::unique_ptr<Loaded> Load(const std::string& text) {
    // The capture starts with this object, so it has to exist before the parsing below in order to
    // catch its messages.
    auto loaded = std::make_unique<Loaded>();
    D2Table table = D2TableMgr::LoadTableByText("sample", text, 2, 3);
    D2TableMgr::LoadByTable<int, RefSample>(loaded->records, table);
    return loaded;
}

// Throws on a missing key so that the test fails with the key named instead of dereferencing null.
// The reference is valid as long as the Loaded it came from.
const RefSample& At(const Loaded& l, int key) {
    const auto* found = l.records.Find(key);
    if (!found) throw std::runtime_error("no record " + std::to_string(key));
    return **found;
}

TEST(D2TableMgr, CarriageReturnFilesParseLikeLineFeedFiles) {
    const std::string lf = std::string("columns\n") + kHeader + "\n1\t2.5\tTrue\tfirst\tDiamond\n";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& text : {lf, crlf}) {
        D2Table table = D2TableMgr::LoadTableByText("sample", text, 2, 3);
        ASSERT_EQ(table.Count(), 1u);
        const D2Row& row = *table.Find("1");
        EXPECT_EQ(row.at("Kind"), "Diamond");  // last header name and last cell lose the "\r"
        EXPECT_EQ(row.at("Name"), "first");
    }
}

TEST(D2TableMgr, RowsKeepFileOrderAndShortRowsReadEmptyCells) {
    // The row "9\t1" stops after Rate, so its other cells read as empty without a message, and " 5
    // " still converts to the key 5.
    auto l = Load(std::string("x\n") + kHeader + "\n9\t1\n3\t2\tfalse\tthree\n 5 \t0\n");
    std::vector<int> keys;
    for (const auto& [key, record] : l->records) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{9, 3, 5}));
    EXPECT_EQ(At(*l, 9).Name, "");
    EXPECT_EQ(At(*l, 9).Kind, Currency::Cash);  // empty enumeration cell: the zero member
    EXPECT_TRUE(l->log.Lines().empty());
}

TEST(D2TableMgr, BlankLineShiftsTheRowCounterAndMakesNoRecord) {
    // "   " is a line (it has length) and is skipped; the row counter only counts parsed rows,
    // so the bad bool on physical line 5 is reported as row 4.
    auto l =
        Load(std::string("x\n") + kHeader + "\n1\t1\tTrue\ta\tCash\n   \n2\t1\tyes\tb\tCash\n");
    EXPECT_EQ(l->records.Count(), 2u);
    EXPECT_EQ(At(*l, 2).line, 4);
    EXPECT_TRUE(l->log.Contains("表\"RefSample\"：第4行第Flag列数据填写错误: "));
}

TEST(D2TableMgr, ZeroLengthLinesAreDroppedBeforeNumbering) {
    // The empty lines vanish, so the header is still line 2 and the row line 3.
    D2Table table = D2TableMgr::LoadTableByText("sample", "x\n\n\nId\tName\n\n7\tseven\n", 2, 3);
    ASSERT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Find("7")->at("Name"), "seven");
}

// Rows it has to drop are logged, while a text that ends before the header line gives an empty
// table silently.
TEST(D2TableMgr, ReportsRowsItCannotUse) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
        size_t rows;
    };
    const std::string head = std::string("x\n") + kHeader + "\n";
    // In "lone cell" the row "5" has one cell under five headers and counts as empty, which leaves
    // only row 6. In the last case the blank second line is taken as the header, so no field names
    // are found.
    const Case cases[] = {
        {"lone cell", head + "5\n6\t1\n", "这是一个空行,表:sample , 行:3", 1},
        {"duplicate first cell", head + "6\t1\tTrue\tfirst\n6\t2\tTrue\tsecond\n",
         "name:sample, key:6, line:4", 1},
        {"no header", "x\n", "", 0},
        {"header below the data", "x\n   \n1\t2\n",
         "ParseTable fieldCnt null(fieldLine: 2), name: sample", 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        D2Table table = D2TableMgr::LoadTableByText("sample", c.text, 2, 3);
        EXPECT_EQ(table.Count(), c.rows) << c.what;
        if (*c.message)
            EXPECT_TRUE(log.Contains(c.message)) << c.what;
        else
            EXPECT_TRUE(log.Lines().empty()) << c.what;
    }
    // The earlier of two rows with the same first cell stays.
    D2Table dup = D2TableMgr::LoadTableByText("sample", cases[1].text, 2, 3);
    EXPECT_EQ(dup.Find("6")->at("Name"), "first");
}

TEST(D2TableMgr, SingleColumnTablesKeepTheirOneCellRows) {
    // With a single header column, a row of one cell is complete and not the empty row reported
    // above.
    D2Table table = D2TableMgr::LoadTableByText("ids", "x\nId\n4\n5\n", 2, 3);
    EXPECT_EQ(table.Count(), 2u);
}

TEST(D2TableMgr, LaterDuplicateHeaderWinsAndExtraCellsAreIgnored) {
    D2Table table =
        D2TableMgr::LoadTableByText("sample", "x\nId\tName\tName\n1\tleft\tright\textra\n", 2, 3);
    const D2Row& row = *table.Find("1");
    EXPECT_EQ(row.at("Name"), "right");
    // Two cells remain of four: Id and one Name, as "right" replaced "left" and "extra" has no
    // header.
    EXPECT_EQ(row.size(), 2u);
}

TEST(D2TableMgr, KeysConvertAndLaterRowsReplaceEarlierOnes) {
    // The table compares keys as text, so "abc" and "0" both pass it and only collide once
    // converted to int. There the later row wins, whereas the table itself keeps the earlier of
    // two equal keys.
    auto l = Load(std::string("x\n") + kHeader + "\nabc\t1\n0\t2\n+7\t3\n");
    EXPECT_EQ(l->records.Count(), 2u);
    EXPECT_EQ(At(*l, 0).Rate, 2.f);  // "abc" went under 0, then row "0" replaced it
    EXPECT_EQ(At(*l, 7).Rate, 3.f);
    EXPECT_EQ(l->records.begin()->first, 0);  // the replacement keeps the first row's place
    EXPECT_EQ(D2TableMgr::KeyFromText<Currency>("diamond"), Currency::Diamond);
    // A text key keeps its spaces, unlike ParseValue<std::string>, which trims them.
    EXPECT_EQ(D2TableMgr::KeyFromText<std::string>(" a "), " a ");
}

TEST(RefBase, ReadersFollowTheCellRules) {
    struct Case {
        const char* rate;
        const char* flag;
        const char* kind;
        float wantRate;
        bool wantFlag;
        Currency wantKind;
        const char* message;  // expected in the log, or "" for a silent row
    };
    // Thousands commas are accepted, and an enumeration cell may hold a name in any case or a
    // member's number, so "2" gives Ticket while "7" matches no member. An empty flag is a silent
    // false, but "1" is not a bool and is reported.
    const Case cases[] = {
        {"1,000.5", "TRUE", "cash", 1000.5f, true, Currency::Cash, ""},
        {"2e3", "false", "2", 2000.f, false, Currency::Ticket, ""},
        {"fast", " True ", "Diamond", 0.f, true, Currency::Diamond, ""},  // bad floats: silent 0
        {"0", "1", "Ticket", 0.f, false, Currency::Ticket, "第3行第Flag列数据填写错误: "},
        {"0", "", "Gold", 0.f, false, Currency::Cash,
         "字段名Kind:填写错误 Currency枚举不存在Gold这个值, 将返回一个默认值"},
        {"0", "", "7", 0.f, false, Currency::Cash, "Currency枚举不存在7这个值"},
    };
    for (const Case& c : cases) {
        auto l = Load(std::string("x\n") + kHeader + "\n1\t" + c.rate + "\t" + c.flag + "\tn\t" +
                      c.kind + "\n");
        const RefSample& r = At(*l, 1);
        EXPECT_EQ(r.Rate, c.wantRate) << c.rate;
        EXPECT_EQ(r.Flag, c.wantFlag) << c.flag;
        EXPECT_EQ(r.Kind, c.wantKind) << c.kind;
        if (*c.message)
            EXPECT_TRUE(l->log.Contains(c.message)) << c.message;
        else
            EXPECT_TRUE(l->log.Lines().empty()) << c.rate << " " << c.flag << " " << c.kind;
    }
}

TEST(RefBase, MissingColumnIsReportedPerReaderAndReadsEmpty) {
    // Rate, Flag and Kind are absent from the header itself. Unlike the empty cells of a short
    // row, that is reported for each of them.
    auto l = Load("x\nId\tName\n4\tfour\n");
    const RefSample& r = At(*l, 4);
    EXPECT_EQ(r.Rate, 0.f);
    EXPECT_FALSE(r.Flag);
    EXPECT_EQ(r.Kind, Currency::Cash);
    for (const char* column : {"Rate", "Flag", "Kind"})
        EXPECT_TRUE(
            l->log.Contains(std::string("表\"RefSample\"：第3行第") + column + "列数据填写错误: "))
            << column;
    // A missing enumeration column is then handled as an unparsable cell.
    EXPECT_TRUE(l->log.Contains("字段名Kind:填写错误 Currency枚举不存在这个值"));
    EXPECT_EQ(RefBase::lineValue, nullptr);  // cleared after each record
}

TEST(ParseValue, ConvertsEveryValueType) {
    EXPECT_EQ(ParseValue<int>(" 42 "), 42);
    // This value does not fit in 32 bits, so it shows that the 64-bit path is really used.
    EXPECT_EQ(ParseValue<int64_t>("-9000000000"), -9000000000LL);
    EXPECT_EQ(ParseValue<float>("0"), 0.f);
    EXPECT_EQ(ParseValue<float>("1.25"), 1.25f);
    EXPECT_EQ(ParseValue<bool>("fAlSe"), false);
    EXPECT_EQ(ParseValue<std::string>("  padded  "), "padded");
    EXPECT_EQ(ParseValue<Currency>("TICKET"), Currency::Ticket);
    // The empty text is each type's default.
    EXPECT_EQ(ParseValue<int>(""), 0);
    EXPECT_EQ(ParseValue<std::string>(""), "");
    EXPECT_EQ(ParseValue<Currency>(""), Currency::Cash);
    EXPECT_EQ(RefBase::ParseValue<bool>("true"), true);
}

// A failed conversion gives nullopt, so callers can tell it from a real 0, false or first member.
TEST(ParseValue, FailureIsLoggedAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(ParseValue<int>(" 4x "), std::nullopt);
    EXPECT_EQ(ParseValue<bool>("1"), std::nullopt);
    EXPECT_EQ(ParseValue<Currency>("Gold"), std::nullopt);
    EXPECT_EQ(ParseValue<float>("NaN"), std::nullopt);
    // Four failed calls must log exactly four errors; the lines read below depend on that.
    ASSERT_EQ(log.Count(LogLevel::Error), 4);
    // rfind with position 0 tests for a prefix. The message quotes the value untrimmed, with the
    // spaces around 4x.
    EXPECT_EQ(log.Lines()[0].text.rfind("ParseValue type:int, value: 4x , failed: ", 0), 0u);
    EXPECT_TRUE(log.Contains("ParseValue type:Currency, value:Gold, failed: "));
    EXPECT_TRUE(log.Contains("ParseValue type:float, value:NaN, failed: the text is not a finite"));
}

TEST(GetList, SplitsAndConvertsEachPiece) {
    EXPECT_EQ(RefBase::GetList<int>("1,2, 3", ','), (std::vector<int>{1, 2, 3}));
    LogCapture log;
    // A piece that cannot be converted becomes 0 and keeps its place, so the positions of the
    // others do not shift.
    EXPECT_EQ(RefBase::GetList<int>("1;x;3", ';'), (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(log.Contains("字符串转换失败,原字符串为1;x;3"));
    EXPECT_TRUE(RefBase::GetList<float>("", ';').empty());
    EXPECT_TRUE(log.Contains("原字符串：为空"));

    // The column form splits at ';'; an empty cell is an empty list without a message.
    D2Row row{{"Ids", "Cash;diamond"}, {"None", ""}};
    RefSample reader;
    // The column readers look up cells in the row given here, so this call has to come before
    // them, and the row must stay alive while they are used.
    reader.LoadByLine(row, 3);
    // Drops what was logged so far, so that the silence checked below concerns the column form
    // alone.
    log.Clear();
    EXPECT_EQ(reader.GetList<Currency>("Ids"),
              (std::vector<Currency>{Currency::Cash, Currency::Diamond}));
    EXPECT_TRUE(reader.GetList<int>("None").empty());
    EXPECT_TRUE(log.Lines().empty());
    // An absent column also gives an empty list, but unlike the empty cell "None" it is reported.
    EXPECT_TRUE(reader.GetList<int>("Absent").empty());
    EXPECT_TRUE(log.Contains("第3行第Absent列数据填写错误"));
    reader.ClearData();
}

TEST(RefRecord, GetRefLogsTheTypesTextAndTheKey) {
    RefSample::cacheMap.Set(1, std::make_shared<RefSample>());
    LogCapture log;
    EXPECT_NE(RefSample::GetRef(1), nullptr);
    // An unknown key gives null and a log line, not an exception.
    EXPECT_EQ(RefSample::GetRef(12), nullptr);
    EXPECT_TRUE(log.Contains("error RefSample key:12"));
}

}  // namespace
