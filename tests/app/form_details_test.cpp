// The options form's small things: the group field takes a typed path and
// shows its hint in grey, the progress bar looks like one, Tab follows the
// form from top to bottom.
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>

#include "team_files.h"
#include "window_options.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

const QString kHint = QStringLiteral("右のボタンをクリックして選択して下さい。");

// Pasted over what the field shows, then Return.
void Paste(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QApplication::clipboard()->setText(text);
  QTest::keySequence(field, QKeySequence::Paste);
  QTest::keyClick(field, Qt::Key_Return);
}

void Activate(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

}  // namespace

class FormDetailsTest : public QObject {
  Q_OBJECT

 private slots:
  void aTypedGroupLoadsWithReturn() {
    DialogFixture f;
    const auto team = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    f.Open();
    Activate(*f.dialog);
    auto* field = f.Find<QLineEdit>("groupPathEdit");
    QVERIFY(!field->isReadOnly());
    // As the file manager copies a path: in quotes.
    Paste(field, QLatin1Char('"') + PathToQString(team) + QLatin1Char('"'));
    QCOMPARE(f.MemberKeys().size(), std::size_t{3});
    QCOMPARE(field->text(), PathToQString(team));

    // A path that is no group keeps the group and shows its path again.
    Paste(field, PathToQString(f.dir / "none.group"));
    QCOMPARE(f.MemberKeys().size(), std::size_t{3});
    QCOMPARE(field->text(), PathToQString(team));
    // Typed over but left without Return: the loaded group again.
    field->setFocus();
    QTest::keyClicks(field, "x");
    f.Find<QWidget>("memberList")->setFocus();
    QCOMPARE(field->text(), PathToQString(team));
  }

  void theGroupHintIsGrey() {
    DialogFixture f;
    const auto team = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    f.Open();
    auto* field = f.Find<QLineEdit>("groupPathEdit");
    QCOMPARE(field->text(), kHint);
    const QPalette palette = field->palette();
    QCOMPARE(palette.color(QPalette::Text), palette.color(QPalette::PlaceholderText));
    f.dialog->OpenGroup(team);
    QVERIFY(field->palette().color(QPalette::Text) !=
            field->palette().color(QPalette::PlaceholderText));
  }

  // A frame around a trough that is not the white of a text field.
  void theProgressBarLooksLikeOne() {
    DialogFixture f;
    f.Open();
    auto* bar = f.Find<QProgressBar>("progressBar");
    const QImage image = bar->grab().toImage();
    const QColor inside = image.pixelColor(image.width() / 2, image.height() / 2);
    const QColor edge = image.pixelColor(image.width() / 2, 0);
    QVERIFY(inside !=
            f.Find<QLineEdit>("groupPathEdit")->palette().color(QPalette::Active, QPalette::Base));
    QVERIFY(edge != inside);
    QVERIFY(bar->height() < f.Find<QWidget>("tallyButton")->height());
  }

  void tabFollowsTheFormFromTopToBottom() {
    DialogFixture f;
    const auto team = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    f.Open();
    f.dialog->OpenGroup(team);
    WindowOptions tallied;
    tallied.by = "month";
    ChooseInWindow(f, tallied, team);
    f.Find<QCheckBox>("bandOnlyCheck")->setChecked(true);
    f.Find<QCheckBox>("contentOnlyCheck")->setChecked(true);
    auto* modes = f.Find<QComboBox>("modeCombo");
    modes->setCurrentIndex(kModeType);
    emit modes->activated(kModeType);
    Activate(*f.dialog);
    f.dialog->RunTally();
    f.Find<QWidget>("groupPathEdit")->setFocus();
    // Round once; Tab walks the sections of a date before it leaves it.
    QStringList order;
    for (int i = 0; i < 200; ++i) {
      QWidget* focused = QApplication::focusWidget();
      const QString name = focused ? focused->objectName() : QStringLiteral("?");
      if (!order.isEmpty() && name == order.first()) break;
      if (order.isEmpty() || name != order.last()) order << name;
      QTest::keyClick(focused, Qt::Key_Tab);
    }
    QCOMPARE(order, (QStringList{"groupPathEdit",     "chooseGroupButton",    "everyoneCheck",
                                 "periodPresetCombo", "previousPeriodButton", "nextPeriodButton",
                                 "firstDateEdit",     "lastDateEdit",         "modeCombo",
                                 "typeFileEdit",      "typeFileButton",       "calendarEdit",
                                 "calendarButton",    "bandOnlyCheck",        "bandStartEdit",
                                 "bandEndEdit",       "contentOnlyCheck",     "contentTextEdit",
                                 "exactMatchCheck",   "ignoreCaseWidthCheck", "filterButton",
                                 "noTentativeCheck",  "formatCombo",          "tallyButton",
                                 "runHtmlButton",     "runCsvButton",         "closeButton",
                                 "breakdownCombo",    "capacityCombo",        "compareCombo",
                                 "viewCombo",         "resultTable",          "chartArea",
                                 "breakdownTable"}));
  }
};

QTEST_MAIN(FormDetailsTest)
#include "form_details_test.moc"
