// 絞り込み…: the dialog of texts, colours and types to keep and drop, its
// one-line summary, the stored lists and the line of what was left out.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "app/filter_dialog.h"
#include "team_files.h"
#include "window_options.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

// Answers the filter dialog once it is open: keeps 会議 or 打合せ, drops
// 週次, and sets the type 打合せ to 除く.
// `offered`: the rows of its colour and type list.
void AnswerFilterDialog(DialogFixture& f, QStringList* offered) {
  QTimer::singleShot(0, f.dialog.get(), [&f, offered] {
    auto* dialog = f.dialog->findChild<FilterDialog*>();
    auto* keep = dialog->findChild<QListWidget*>("keepList");
    auto* drop = dialog->findChild<QListWidget*>("dropList");
    for (const char* text : {"会議", "打合せ"}) {
      dialog->findChild<QPushButton*>("keepAddButton")->click();
      keep->item(keep->count() - 1)->setText(QString::fromUtf8(text));
    }
    dialog->findChild<QPushButton*>("dropAddButton")->click();
    dialog->findChild<QPushButton*>("dropAddButton")->click();
    drop->item(0)->setText(QStringLiteral("週次"));
    drop->setCurrentRow(1);
    dialog->findChild<QPushButton*>("dropRemoveButton")->click();  // an empty row, removed
    auto* table = dialog->findChild<QTableWidget*>("choiceTable");
    for (int row = 0; row < table->rowCount(); ++row) {
      *offered << table->item(row, 0)->text();
      if (table->item(row, 0)->text() == QStringLiteral("打合せ"))
        qobject_cast<QComboBox*>(table->cellWidget(row, 1))->setCurrentIndex(2);
    }
    dialog->accept();
  });
}

}  // namespace

class FilterDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void chosenFiltersRunAreStoredAndSayWhatWasLeftOut() {
    DialogFixture f;
    const auto group = WriteTeam(f.dir / "team");
    f.Open();
    f.dialog->OpenGroup(group);
    WindowOptions options;
    options.mode = kModeColor;
    ChooseInWindow(f, options, group);
    f.Find<QPushButton>("tallyButton")->click();
    QCOMPARE(f.Find<QLabel>("filterSummaryLabel")->text(), QStringLiteral("絞り込みなし"));
    QVERIFY(!f.Find<QLabel>("leftOutLabel")->isVisibleTo(f.dialog.get()));

    QStringList offered;
    AnswerFilterDialog(f, &offered);
    f.Find<QPushButton>("filterButton")->click();
    // The file's types, then the colours of the last result (mode 2).
    QCOMPARE(offered.join(u' '), QStringLiteral("会議 打合せ #ff0000 #00ff00 #ffff00 #0000ff"));
    // The first text to keep is the classic content text.
    QVERIFY(f.Find<QCheckBox>("contentOnlyCheck")->isChecked());
    QCOMPARE(f.Find<QLineEdit>("contentTextEdit")->text(), QStringLiteral("会議"));
    const QString summary =
        QStringLiteral("含む：「会議」、「打合せ」　除く：「週次」　色・タイプ：含める 0、除く 1");
    QCOMPARE(f.Find<QLabel>("filterSummaryLabel")->text(), summary);

    f.Find<QPushButton>("tallyButton")->click();
    QVERIFY(f.dialog->messages.empty());
    // ｶｲｷﾞ and 残業 lack both texts, 週次 is dropped: 3, 8 hours; the type
    // 打合せ (blue) drops two more.
    QCOMPARE(f.Find<QLabel>("leftOutLabel")->text(),
             QStringLiteral("集計しなかった予定：内容 3件 8時間00分、色・タイプ 2件 2時間45分"));
    QVERIFY(f.Find<QLabel>("leftOutLabel")->isVisibleTo(f.dialog.get()));

    // Stored beside the classic values, and shown again at the next start.
    DialogFixture again;
    again.store = f.store;
    again.Open();
    QCOMPARE(again.Find<QLabel>("filterSummaryLabel")->text(), summary);
    QCOMPARE(again.store.ReadText("ClMore", ""), Utf8ToCp932("打合せ\n"));
    QCOMPARE(again.store.ReadText("TypeExclude", ""), Utf8ToCp932("打合せ\n"));
  }

  void emptyTextToDropNeedsExactMatch() {
    DialogFixture f;
    const auto group = WriteTeam(f.dir / "team");
    f.Open();
    f.dialog->OpenGroup(group);
    ChooseInWindow(f, {}, group);
    QTimer::singleShot(0, f.dialog.get(), [&f] {
      auto* dialog = f.dialog->findChild<FilterDialog*>();
      dialog->findChild<QPushButton*>("dropAddButton")->click();
      dialog->accept();
    });
    f.Find<QPushButton>("filterButton")->click();
    f.Find<QPushButton>("tallyButton")->click();
    QCOMPARE(f.dialog->messages.size(), 1u);
    QCOMPARE(f.dialog->messages[0].text,
             std::string("除く文字列が空です。空の文字列は完全一致のときだけ使えます。"));
    // Exact matching applies to the texts to drop: its box is open to them.
    auto* exact = f.Find<QCheckBox>("exactMatchCheck");
    QVERIFY(exact->isEnabled());
    exact->click();
    f.Find<QPushButton>("tallyButton")->click();
    QCOMPARE(f.dialog->messages.size(), 1u);
    QVERIFY(f.Find<QLabel>("leftOutLabel")
                ->text()
                .startsWith(QStringLiteral("集計しなかった予定：内容 0件")));
  }
};

QTEST_MAIN(FilterDialogTest)
#include "filter_dialog_test.moc"
