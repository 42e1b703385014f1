// The window and the command line run the same tally: for the same options
// the result pane shows the figures of tallyer-cli --json, and every export
// writes the bytes the command line writes.
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

#include "app/breakdown_table_model.h"
#include "app/result_pane.h"
#include "app/result_table_model.h"
#include "team_files.h"
#include "window_options.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

using Model = ResultTableModel;

// What the pane shows, in the shape of the command line's JSON: each member
// (by its block of rows) with its rows, the team rows and the totals.
QJsonObject PaneAsJson(const Model& model, int mode) {
  QJsonArray members;
  QJsonArray teamRows;
  QJsonObject totals;
  // Sentinel compared with each row's member: a new block opens whenever the member differs from
  // the previous member row's, so the first member row opens one unless its member is -100.
  int previous = -100;
  for (int r = 0; r < model.rowCount(); ++r) {
    // A member's sum repeats its figures, which the member's block checks.
    if (model.index(r, 0).data(Model::kSumRole).toBool()) continue;
    const int member = model.index(r, 0).data(Model::kMemberRole).toInt();
    // Count is read from the second-to-last column and minutes from the last. Whatever columns
    // come before them, only those two are compared; for example, with 4 columns they are columns
    // 2 and 3.
    const int last = model.columnCount() - 1;
    const QJsonObject figures{
        {"count", model.index(r, last - 1).data(Model::kFigureRole).toLongLong()},
        {"minutes", model.index(r, last).data(Model::kFigureRole).toLongLong()}};
    // The totals row adds only its figures and no category. If several rows carried kTotalsRow,
    // the last one would be the one kept.
    if (member == Model::kTotalsRow) {
      totals = figures;
      continue;
    }
    QJsonObject row = figures;
    // In total mode no row gets a category, which matches PaneRow. There the figures end up on the
    // member's block instead.
    if (mode != kModeTotal) row.insert("category", model.index(r, 1).data().toString());
    if (member == Model::kTeamRow) {
      teamRows.append(row);
      continue;
    }
    // Only consecutive rows of the same member share a block. A member whose rows were split by
    // another member's rows would give two blocks and fail the comparison.
    if (member != previous) {
      QJsonObject block{{"name", model.index(r, 0).data().toString()}, {"rows", QJsonArray()}};
      // In total mode the member's figures go on the block and its rows stay empty. JsonAsPane
      // must build the same shape from the command line's member object.
      if (mode == kModeTotal) block.insert("figures", figures);
      members.append(block);
      previous = member;
    }
    // A member without rows shows one line without a category.
    if (mode != kModeTotal && !model.index(r, 1).data().isNull()) {
      // members.last() hands back a copy. The block is therefore taken out, its rows are extended
      // and it is put back with replace; appending to the copy alone would leave members
      // unchanged.
      QJsonObject block = members.last().toObject();
      QJsonArray rows = block["rows"].toArray();
      rows.append(row);
      block["rows"] = rows;
      members.replace(members.size() - 1, block);
    }
  }
  // QJsonObject keeps its keys sorted, so both sides serialise in the same key order whatever
  // order they were inserted in.
  return {{"members", members}, {"teamRows", teamRows}, {"totals", totals}};
}

// The command line's rows as the pane names their categories: the type name
// or 名前のない色 and the colour, the colour, the content.
QJsonObject PaneRow(const QJsonObject& row, int mode) {
  // Only count and minutes are carried over. Any other field of the command line's row is left out
  // of the comparison, except the one this mode turns into the category.
  QJsonObject shown{{"count", row["count"]}, {"minutes", row["minutes"]}};
  if (mode == kModeContent) {
    // Each carriage return, line feed and tab becomes one space, so "a\r\nb" compares as "a  b"
    // with two spaces.
    QString content = row["content"].toString();
    for (const char* lineBreak : {"\r", "\n", "\t"})
      content.replace(QLatin1String(lineBreak), QLatin1String(" "));
    shown.insert("category", content);
  }
  if (mode == kModeColor) shown.insert("category", row["colour"]);
  if (mode == kModeType) {
    // When a row has no type name, its category is 名前のない色 followed by a space and the row's colour
    // text.
    shown.insert("category", row["type"].isNull()
                                 ? QStringLiteral("名前のない色 ") + row["colour"].toString()
                                 : row["type"]);
  }
  return shown;
}

// Rebuilds the command line's JSON in the shape PaneAsJson gives. Both sides then go through Text,
// so the test compares bytes.
QJsonObject JsonAsPane(const QJsonObject& json, int mode) {
  QJsonArray members;
  for (const QJsonValue& m : json["members"].toArray()) {
    const QJsonObject member = m.toObject();
    QJsonArray rows;
    for (const QJsonValue& row : member["rows"].toArray())
      rows.append(PaneRow(row.toObject(), mode));
    QJsonObject block{{"name", member["name"]}, {"rows", rows}};
    // Rows are converted even in total mode. Because PaneAsJson leaves them empty there, a
    // total-mode member with rows in the JSON fails the comparison.
    if (mode == kModeTotal)
      block.insert("figures",
                   QJsonObject{{"count", member["count"]}, {"minutes", member["minutes"]}});
    members.append(block);
  }
  QJsonArray teamRows;
  for (const QJsonValue& row : json["teamRows"].toArray())
    teamRows.append(PaneRow(row.toObject(), mode));
  // Totals pass through whole. Any key in them other than count and minutes would make them differ
  // from the pane's totals.
  return {{"members", members}, {"teamRows", teamRows}, {"totals", json["totals"]}};
}

// The breakdown table in the shape of the JSON's breakdown, labels included.
QJsonObject BreakdownAsJson(const BreakdownTableModel& model) {
  // Columns 1 up to columnCount() - 2 are read and the first and last are skipped; with 5 columns,
  // labels come from columns 1, 2 and 3.
  QJsonArray labels;
  for (int c = 1; c + 1 < model.columnCount(); ++c)
    labels.append(model.headerData(c, Qt::Horizontal).toString());
  QJsonArray rows;
  // Every model row is compared. JsonBreakdown puts the JSON's totals last, so the model's last
  // row has to hold those totals.
  for (int r = 0; r < model.rowCount(); ++r) {
    QJsonArray cells;
    for (int c = 1; c + 1 < model.columnCount(); ++c) {
      cells.append(QJsonObject{
          {"count", model.index(r, c).data(BreakdownTableModel::kCountRole).toLongLong()},
          {"minutes", model.index(r, c).data(BreakdownTableModel::kMinutesRole).toLongLong()}});
    }
    rows.append(cells);
  }
  return {{"labels", labels}, {"rows", rows}};
}

// The labels come from the periods in order, then one row of cells per member, then the totals as
// the final row.
QJsonObject JsonBreakdown(const QJsonObject& json) {
  const QJsonObject breakdown = json["breakdown"].toObject();
  QJsonArray labels;
  for (const QJsonValue& period : breakdown["periods"].toArray())
    labels.append(period.toObject()["label"]);
  QJsonArray rows;
  for (const QJsonValue& member : breakdown["members"].toArray())
    rows.append(member.toObject()["cells"]);
  rows.append(breakdown["totals"]);
  return {{"labels", labels}, {"rows", rows}};
}

// The indented serialisation makes a failing QCOMPARE print both sides readably.
QByteArray Text(const QJsonObject& object) { return QJsonDocument(object).toJson(); }

}  // namespace

class ResultsMatchCliTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Outputs that say when they were made say the same instant.
    qputenv("SOURCE_DATE_EPOCH", "1738300000");
    // A fixed time zone makes any local-time text in the outputs the same on each machine the test
    // runs on.
    qputenv("TZ", "Asia/Tokyo");
  }

  void paneShowsTheFiguresOfTheCommandLine_data() {
    QTest::addColumn<WindowOptions>("options");
    // Starts from default WindowOptions and applies only the row's changes, so each row lists just
    // what differs.
    const auto with = [](auto change) {
      WindowOptions o;
      change(o);
      return o;
    };
    QTest::newRow("totals, everyone") << WindowOptions{};
    QTest::newRow("totals, two members, no overlap, no tentative") << with([](WindowOptions& o) {
      o.members = {"tanaka", "山本"};
      o.noOverlap = true;
      o.noTentative = true;
      o.format = 1;
    });
    QTest::newRow("colours in a band") << with([](WindowOptions& o) {
      o.mode = kModeColor;
      o.band = "09:00-12:00";
      o.format = 2;
    });
    QTest::newRow("types of matching content") << with([](WindowOptions& o) {
      o.mode = kModeType;
      o.content = "会議";
      o.ignoreCaseWidth = true;
    });
    QTest::newRow("contents, exact match") << with([](WindowOptions& o) {
      o.mode = kModeContent;
      o.members = {"tanaka", "suzuki"};
      o.content = "打合せ";
      o.exact = true;
    });
    QTest::newRow("contents over three months") << with([](WindowOptions& o) {
      o.mode = kModeContent;
      o.firstDate = QDateTime(QDate(2005, 5, 1), QTime(0, 0), QTimeZone::utc());
      o.lastDate = QDateTime(QDate(2005, 7, 31), QTime(0, 0), QTimeZone::utc());
    });
    // Breakdowns over periods that start and end inside their units.
    const QDateTime may30(QDate(2005, 5, 30), QTime(10, 0), QTimeZone::utc());
    const QDateTime july1(QDate(2005, 7, 1), QTime(9, 30), QTimeZone::utc());
    for (const char* unit : {"day", "week", "month", "year", "fiscal-year"}) {
      // The lambda captures unit, may30 and july1 by reference. That is sound only because `with`
      // calls it at once, before the loop moves on.
      QTest::newRow(QByteArray("totals by ") + unit) << with([&](WindowOptions& o) {
        o.firstDate = may30;
        o.lastDate = july1;
        o.noOverlap = true;
        o.by = unit;
      });
    }
    QTest::newRow("types by month, two members") << with([&](WindowOptions& o) {
      o.mode = kModeType;
      o.members = {"suzuki", "山本"};
      o.firstDate = may30;
      o.lastDate = july1;
      o.band = "09:00-18:00";
      o.by = "month";
    });
    QTest::newRow("contents by week") << with([&](WindowOptions& o) {
      o.mode = kModeContent;
      o.firstDate = may30;
      o.lastDate = july1;
      o.noTentative = true;
      o.by = "week";
    });
  }

  void paneShowsTheFiguresOfTheCommandLine() {
    QFETCH(WindowOptions, options);
    // The fixture writes the team, the window opens it and ChooseInWindow sets the row's options.
    // It returns the matching command-line arguments; an empty list means choosing them failed.
    DialogFixture f;
    const auto group = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    RecordingDialog& dialog = f.Open();
    QVERIFY(dialog.OpenGroup(group));
    const QStringList args = ChooseInWindow(f, options, group);
    QVERIFY(!args.isEmpty());
    dialog.RunTally();
    // The window's tally must finish without showing any message.
    QCOMPARE(dialog.messages.size(), std::size_t{0});

    // "-" is the JSON target and the output comes back from RunCli. A null result means the run
    // failed.
    const QByteArray json = RunCli(args + QStringList{"--json", "-"});
    QVERIFY(!json.isNull());
    const QJsonObject cli = QJsonDocument::fromJson(json).object();
    // A non-empty members list keeps two empty results from passing as equal.
    QVERIFY(!cli["members"].toArray().isEmpty());
    QCOMPARE(Text(PaneAsJson(f.Pane().Table(), options.mode)), Text(JsonAsPane(cli, options.mode)));
    // The JSON has a breakdown exactly when the row asks for one with by.
    QCOMPARE(cli.contains("breakdown"), !options.by.isEmpty());
    if (!options.by.isEmpty()) {
      QCOMPARE(Text(BreakdownAsJson(f.Pane().BreakdownTable())), Text(JsonBreakdown(cli)));
    }
  }

  // Each item of ファイル > 書き出し against the command line's option of its format.
  void exportsWriteTheCommandLinesBytes_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("cliOption");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("by");
    QTest::addColumn<bool>("withEntries");  // 明細を含める ticked
    for (int mode : {kModeTotal, kModeType, kModeContent}) {
      // Row names count modes from 1, so kModeTotal appears as mode 1 when it is 0, and so on.
      const QByteArray m = QByteArray::number(mode + 1);
      // An empty by means no breakdown. The last column is whether 明細を含める is ticked.
      QTest::newRow("summary page, mode " + m) << "exportSummaryAction"
                                               << "--report" << mode << "" << false;
      QTest::newRow("workbook, mode " + m) << "exportWorkbookAction"
                                           << "--xlsx" << mode << "" << false;
      QTest::newRow("JSON, mode " + m) << "exportJsonAction"
                                       << "--json" << mode << "" << false;
      QTest::newRow("CSV, mode " + m) << "exportCsvAction"
                                      << "--csv" << mode << "" << false;
      QTest::newRow("entries, mode " + m) << "exportEntriesAction"
                                          << "--entries-csv" << mode << "" << false;
      QTest::newRow("JSON with entries, mode " + m) << "exportJsonAction"
                                                    << "--json" << mode << "" << true;
    }
    QTest::newRow("workbook with entries by month")
        << "exportWorkbookAction"
        << "--xlsx" << int(kModeColor) << "month" << true;
    QTest::newRow("summary page by week") << "exportSummaryAction"
                                          << "--report" << int(kModeColor) << "week" << false;
    QTest::newRow("workbook by day") << "exportWorkbookAction"
                                     << "--xlsx" << int(kModeType) << "day" << false;
    QTest::newRow("JSON by fiscal year") << "exportJsonAction"
                                         << "--json" << int(kModeTotal) << "fiscal-year" << false;
  }
  void exportsWriteTheCommandLinesBytes() {
    QFETCH(QString, item);
    QFETCH(QString, cliOption);
    QFETCH(int, mode);
    QFETCH(QString, by);
    QFETCH(bool, withEntries);
    DialogFixture f;
    const auto group = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    RecordingDialog& dialog = f.Open();
    QVERIFY(dialog.OpenGroup(group));
    WindowOptions options;
    options.mode = mode;
    // Exports write the members in the order the window lists them. The args from ChooseInWindow
    // must give the command line that same order.
    options.members = {"tanaka", "suzuki"};  // the window lists them in this order
    options.format = 1;
    options.by = by;
    QStringList args = ChooseInWindow(f, options, group);
    QVERIFY(!args.isEmpty());
    // The entries item is ticked after ChooseInWindow has built args, so --entries is added by
    // hand below.
    f.Find<QAction>("includeEntriesAction")->setChecked(withEntries);
    // The report and CSV paths both point at window.out, so whichever one the item uses, its
    // output lands there.
    f.files.report = f.files.csv = f.dir / "window.out";
    f.Find<QAction>(item.toLatin1().constData())->trigger();
    QVERIFY(std::filesystem::exists(f.dir / "window.out"));

    // Entries name their types from the type file the window shows, in any mode.
    const QString typeFile = f.Find<QLineEdit>("typeFileEdit")->text();
    // In type mode the args are left as ChooseInWindow built them. Otherwise, when entries are
    // written, the window's type file is passed only if its path contains a directory separator.
    if ((withEntries || cliOption == "--entries-csv") && mode != kModeType &&
        !HasNoDirectorySeparator(QStringToPath(typeFile)))
      args << "--type-file" << typeFile;
    if (withEntries) args << "--entries";
    QVERIFY(!RunCli(args + QStringList{cliOption, PathToQString(f.dir / "cli.out")}).isNull());
    // The two outputs are compared byte for byte. This relies on SOURCE_DATE_EPOCH and TZ set in
    // initTestCase.
    QCOMPARE(ReadBytes(f.dir / "window.out"), ReadBytes(f.dir / "cli.out"));
  }
};

QTEST_MAIN(ResultsMatchCliTest)
#include "results_match_cli_test.moc"
