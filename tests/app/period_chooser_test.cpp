// The period's preset list, its ◀ ▶ buttons and typing into the date pickers,
// in the main window against a fixed clock.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLayout>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/period_chooser.h"
#include "app_test_support.h"
#include "scheduler_files/archive_writer.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

// The window's fixed clock for Open: a local date-time with no zone given, at hour h, which
// defaults to 10.
QDateTime Local(int y, int m, int d, int h = 10) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

// The date-time a picker is expected to hold once a preset sets it: midnight UTC on that day.
QDateTime Midnight(const QDate& day) { return QDateTime(day, QTime(0, 0), QTimeZone::utc()); }

// Picks an entry of the list as the user does.
void Pick(DialogFixture& f, const QString& label) {
  auto* list = f.Find<QComboBox>("periodPresetCombo");
  const int index = list->findText(label);
  QVERIFY2(index >= 0, qPrintable(label));
  list->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, which the combo box sends only for a choice made by
  // the user, so the test emits it by hand to run what the window connects to a pick.
  emit list->activated(index);
}

QString Shown(DialogFixture& f) { return f.Find<QComboBox>("periodPresetCombo")->currentText(); }

// Both pickers' dates as one pair, to compare with qMakePair in a single check.
QPair<QDate, QDate> Dates(DialogFixture& f) {
  return {f.Find<QDateEdit>("firstDateEdit")->date(), f.Find<QDateEdit>("lastDateEdit")->date()};
}

// The middle of character `index` of a picker's text, where a click lands in it.
QPoint CharacterAt(QLineEdit* text, int index) {
  const auto cursorX = [text](int at) {
    text->setCursorPosition(at);
    // The centre x of the cursor rectangle at position at lies on the edge between characters at-1
    // and at.
    return text->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  };
  // Averaging the edges before and after the character gives its middle: for index 2, halfway
  // between the cursor positions 2 and 3.
  return QPoint((cursorX(index) + cursorX(index + 1)) / 2, text->height() / 2);
}

}  // namespace

class PeriodChooserTest : public QObject {
  Q_OBJECT

 private slots:
  void aPresetSetsBothPickersToItsWholeUnit() {
    DialogFixture f;
    f.Open(Local(2025, 1, 15));
    QCOMPARE(Shown(f), QStringLiteral("期間を指定"));  // nothing remembered: the written behaviour
    // 15 January 2025 is a Wednesday, so 今週 runs from Monday the 13th to Sunday the 19th, and the
    // pick is stored as thisWeek.
    Pick(f, "今週");
    QCOMPARE(f.Find<QDateEdit>("firstDateEdit")->dateTime(), Midnight(QDate(2025, 1, 13)));
    QCOMPARE(f.Find<QDateEdit>("lastDateEdit")->dateTime(), Midnight(QDate(2025, 1, 19)));
    QCOMPARE(f.windowSettings.Value("PeriodPreset").toString(), QStringLiteral("thisWeek"));
  }

  void theArrowsMoveByTheUnitAndTheListFollows() {
    DialogFixture f;
    f.Open(Local(2025, 1, 15));
    auto* previous = f.Find<QToolButton>("previousPeriodButton");
    auto* next = f.Find<QToolButton>("nextPeriodButton");
    QCOMPARE(previous->text(), QStringLiteral("◀"));
    QCOMPARE(next->text(), QStringLiteral("▶"));
    Pick(f, "今月");

    // One month back from 今月, January 2025, is December 2024, which the list names 先月.
    previous->click();
    QCOMPARE(Shown(f), QStringLiteral("先月"));
    QCOMPARE(Dates(f), qMakePair(QDate(2024, 12, 1), QDate(2024, 12, 31)));
    previous->click();  // no preset is two months back: the month stays the unit
    QCOMPARE(Shown(f), QStringLiteral("期間を指定"));
    QCOMPARE(Dates(f), qMakePair(QDate(2024, 11, 1), QDate(2024, 11, 30)));
    // Once the period matches no preset, the stored setting becomes custom.
    QCOMPARE(f.windowSettings.Value("PeriodPreset").toString(), QStringLiteral("custom"));
    // Two steps forward from November go through December to January 2025, which the list shows as
    // 今月 again.
    next->click();
    next->click();
    QCOMPARE(Shown(f), QStringLiteral("今月"));
    QCOMPARE(Dates(f), qMakePair(QDate(2025, 1, 1), QDate(2025, 1, 31)));
    next->click();
    // With the month as the unit, February stays a whole month and ends on the 28th.
    QCOMPARE(Dates(f), qMakePair(QDate(2025, 2, 1), QDate(2025, 2, 28)));

    // Fiscal years across the turn of the calendar year.
    Pick(f, "今年度");
    // 15 January lies before April, so this fiscal year runs from April 2024 to March 2025.
    QCOMPARE(Dates(f), qMakePair(QDate(2024, 4, 1), QDate(2025, 3, 31)));
    previous->click();
    QCOMPARE(Shown(f), QStringLiteral("前年度"));
    QCOMPARE(Dates(f), qMakePair(QDate(2023, 4, 1), QDate(2024, 3, 31)));
  }

  void editingAPickerGivesACustomPeriodThatMovesByItsLength() {
    DialogFixture f;
    f.Open(Local(2025, 1, 15));
    Pick(f, "今週");
    // Moving the first day to 10 January leaves a period of 10 to 19 January, which is no preset,
    // so the list switches to 期間を指定.
    f.Find<QDateEdit>("firstDateEdit")->setDate(QDate(2025, 1, 10));
    QCOMPARE(Shown(f), QStringLiteral("期間を指定"));
    QCOMPARE(f.windowSettings.Value("PeriodPreset").toString(), QStringLiteral("custom"));
    f.Find<QToolButton>("nextPeriodButton")->click();  // ten days, both ends included
    // 10 to 19 January moves by its ten days to 20 to 29 January.
    QCOMPARE(Dates(f), qMakePair(QDate(2025, 1, 20), QDate(2025, 1, 29)));
    f.Find<QToolButton>("previousPeriodButton")->click();
    f.Find<QToolButton>("previousPeriodButton")->click();
    // Two steps back from 20 to 29 January cross the year and land on 31 December to 9 January.
    QCOMPARE(Dates(f), qMakePair(QDate(2024, 12, 31), QDate(2025, 1, 9)));
  }

  void theRememberedPresetIsAppliedAtTheNextStart() {
    DialogFixture f;
    // The stored dates, in yyyyMMdd, are used only when 期間を指定 is remembered.
    f.store.WriteText("date1", "20240101");
    f.store.WriteText("date2", "20240110");
    f.Open(Local(2025, 3, 10));
    Pick(f, "先月");
    QCOMPARE(Dates(f), qMakePair(QDate(2025, 2, 1), QDate(2025, 2, 28)));

    f.Open(Local(2025, 4, 2));  // the next start, in April
    // The remembered preset is worked out again against the new clock: 先月 on 2 April is March, not
    // the February picked before.
    QCOMPARE(Shown(f), QStringLiteral("先月"));
    QCOMPARE(f.Find<QDateEdit>("firstDateEdit")->dateTime(), Midnight(QDate(2025, 3, 1)));
    QCOMPARE(f.Find<QDateEdit>("lastDateEdit")->dateTime(), Midnight(QDate(2025, 3, 31)));
    QCOMPARE(f.Find<QToolButton>("previousPeriodButton")->isEnabled(), true);
    f.Find<QToolButton>("previousPeriodButton")->click();  // by the remembered unit
    QCOMPARE(Dates(f), qMakePair(QDate(2025, 2, 1), QDate(2025, 2, 28)));

    // 期間を指定: the stored dates, as without presets.
    Pick(f, "期間を指定");
    f.Open(Local(2025, 4, 3));
    QCOMPARE(Shown(f), QStringLiteral("期間を指定"));
    // With 期間を指定 remembered, the pickers take date1 and date2 as written at the start, because no
    // run has overwritten them.
    QCOMPARE(Dates(f), qMakePair(QDate(2024, 1, 1), QDate(2024, 1, 10)));
  }

  void aRunStoresThePresetsDatesUnderTheClassicNames() {
    DialogFixture f;
    f.files.group = f.dir / "g.group";
    WriteBytes(*f.files.group, GroupFileBuilder().Name("G").Add("A", "a").Build());
    f.files.csv = f.dir / "out.csv";
    f.Open(Local(2025, 6, 18));
    f.dialog->ChooseGroup();
    f.Find<QCheckBox>("everyoneCheck")->click();
    // 前年度 on 18 June 2025 is April 2024 to March 2025; after the run, both ends are read back from
    // the store.
    Pick(f, "前年度");
    f.dialog->RunCsv();
    QCOMPARE(f.store.ReadText("date1", ""), std::string("20240401"));
    QCOMPARE(f.store.ReadText("date2", ""), std::string("20250331"));
  }

  // A click into a part of the date, then keys typed; the picker shows 2025/01/15.
  void typingAfterAClick_data() {
    QTest::addColumn<int>("character");  // -1: entered with Tab
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    // Positions count in the shown 2025/01/15: 0 to 3 are the year, 4 is the slash after it, 5 and
    // 6 the month, and 8 and 9 the day.
    QTest::newRow("year, four digits") << 2 << "2026" << QDate(2026, 1, 15);
    QTest::newRow("end of the year") << 4 << "2031" << QDate(2031, 1, 15);
    QTest::newRow("month") << 6 << "03" << QDate(2025, 3, 15);
    QTest::newRow("day") << 9 << "28" << QDate(2025, 1, 28);
    QTest::newRow("whole date from the year") << 0 << "20240229" << QDate(2024, 2, 29);
    QTest::newRow("whole date from the month") << 5 << "20240229" << QDate(2024, 2, 29);
    QTest::newRow("whole date from the day") << 9 << "20240229" << QDate(2024, 2, 29);
    QTest::newRow("whole date after Tab") << -1 << "20240229" << QDate(2024, 2, 29);
    // 30 February 2025 does not exist, so the picker keeps 2025/01/15.
    QTest::newRow("no such date brings the old one back") << 0 << "20250230" << QDate(2025, 1, 15);
    QTest::newRow("slashes") << 0 << "2024/02/15" << QDate(2024, 2, 15);
    QTest::newRow("hyphens, short parts") << 0 << "2024-2-15" << QDate(2024, 2, 15);
    QTest::newRow("slashes from the day") << 9 << "2024/2/15" << QDate(2024, 2, 15);
    QTest::newRow("one-digit day, then Return") << 0 << "2024/2/5\r" << QDate(2024, 2, 5);
    QTest::newRow("slashes, no such date") << 0 << "2025/2/30" << QDate(2025, 1, 15);
    // A second separator straight after the year leaves the date unchanged.
    QTest::newRow("two separators in a row") << 0 << "2024//" << QDate(2025, 1, 15);
  }
  void typingAfterAClick() {
    QFETCH(int, character);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    DialogFixture f;
    f.Open(Local(2025, 1, 15));
    // The window is shown and made active so that key and mouse events reach the picker;
    // qWaitForWindowActive waits until it is active.
    f.dialog->show();
    QApplication::setActiveWindow(f.dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    auto* picker = f.Find<QDateEdit>("firstDateEdit");
    picker->setDate(QDate(2025, 1, 15));
    // For the Tab row the picker is entered without a click: focus starts on the ▶ button, and the
    // picker must be the next widget in the tab order.
    if (character < 0) {
      f.Find<QWidget>("nextPeriodButton")->setFocus();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), picker);
    } else {
      auto* text = picker->findChild<QLineEdit*>();
      // The date edit's inner line edit takes the click at the middle of the chosen character.
      QTest::mouseClick(text, Qt::LeftButton, {}, CharacterAt(text, character));
    }
    if (typed.endsWith(QStringLiteral("\\r"))) {
      QTest::keyClicks(picker, typed.chopped(2));
      QTest::keyClick(picker, Qt::Key_Return);
    } else {
      QTest::keyClicks(picker, typed);
    }
    QCOMPARE(picker->date(), date);
  }

  // A Japanese input method commits 2024年2月15日 (or full-width digits) as text.
  void typingThroughAnInputMethod_data() {
    QTest::addColumn<QStringList>("commits");
    QTest::addColumn<QDate>("date");
    QTest::newRow("year, month, day") << QStringList{"2024年", "2月", "15日"} << QDate(2024, 2, 15);
    QTest::newRow("in one go") << QStringList{"2024年2月15日"} << QDate(2024, 2, 15);
    QTest::newRow("full-width") << QStringList{"２０２４／０２／１５"} << QDate(2024, 2, 15);
  }
  void typingThroughAnInputMethod() {
    QFETCH(QStringList, commits);
    QFETCH(QDate, date);
    DialogFixture f;
    f.Open(Local(2025, 1, 15));
    auto* picker = f.Find<QDateEdit>("firstDateEdit");
    picker->setDate(QDate(2025, 1, 15));
    // The year section is selected first, as a click there would do.
    picker->setSelectedSection(QDateTimeEdit::YearSection);
    for (const QString& text : commits) {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      // Each string goes to the inner line edit as a committed input method event, one event per
      // item in the list.
      QCoreApplication::sendEvent(picker->findChild<QLineEdit*>(), &commit);
    }
    QCOMPARE(picker->date(), date);
  }

  void aMistypedDateKeepsThePreset() {
    DialogFixture f;
    f.Open(Local(2025, 11, 20));
    Pick(f, "今月");
    auto* picker = f.Find<QDateEdit>("firstDateEdit");
    picker->setSelectedSection(QDateTimeEdit::YearSection);
    // 30 February 2025 does not exist, so both pickers keep 1 to 30 November, and the preset stays
    // 今月 on screen and in the settings.
    QTest::keyClicks(picker, "2025/2/30");
    QCOMPARE(Dates(f), qMakePair(QDate(2025, 11, 1), QDate(2025, 11, 30)));
    QCOMPARE(Shown(f), QStringLiteral("今月"));
    QCOMPARE(f.windowSettings.Value("PeriodPreset").toString(), QStringLiteral("thisMonth"));
  }

  void theCalendarStartsOnMondayWithTheYearFirst() {
    DialogFixture f;
    f.Open(Local(2025, 11, 20));
    auto* picker = f.Find<QDateEdit>("firstDateEdit");
    picker->setDate(QDate(2025, 11, 20));
    QCalendarWidget* calendar = picker->calendarWidget();
    QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
    calendar->setCurrentPage(2025, 11);
    // These are QCalendarWidget's object names for its heading buttons.
    auto* year = calendar->findChild<QToolButton*>("qt_calendar_yearbutton");
    auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
    QVERIFY(year != nullptr && month != nullptr);
    QCOMPARE(year->text() + month->text(), QStringLiteral("2025年11月"));
    QLayout* heading = year->parentWidget()->layout();
    // The year button must come before the month button in the heading's layout.
    QVERIFY(heading->indexOf(year) < heading->indexOf(month));
    calendar->showNextMonth();
    calendar->showNextMonth();
    // Two months on from November, the heading moves across the year to 2026年1月.
    QCOMPARE(year->text() + month->text(), QStringLiteral("2026年1月"));
  }

  // Whole calendar months, typed or restored, move by their number of months.
  void wholeMonthsMoveByMonths_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QDate>("movedFirst");
    QTest::addColumn<QDate>("movedLast");
    QTest::newRow("one month") << QDate(2025, 11, 1) << QDate(2025, 11, 30) << 1
                               << QDate(2025, 12, 1) << QDate(2025, 12, 31);
    QTest::newRow("one month back into February")
        << QDate(2024, 3, 1) << QDate(2024, 3, 31) << -1 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("a quarter across the year")
        << QDate(2025, 11, 1) << QDate(2026, 1, 31) << 1 << QDate(2026, 2, 1) << QDate(2026, 4, 30);
    // 2 November is not the first of a month, so the 29-day period moves by 29 days, to 1 to 29
    // December.
    QTest::newRow("not from the first: by days") << QDate(2025, 11, 2) << QDate(2025, 11, 30) << 1
                                                 << QDate(2025, 12, 1) << QDate(2025, 12, 29);
    // 1 to 29 November does not reach the month's end, so it moves by its 29 days, to 30 November
    // to 28 December.
    QTest::newRow("not to the month's end: by days")
        << QDate(2025, 11, 1) << QDate(2025, 11, 29) << 1 << QDate(2025, 11, 30)
        << QDate(2025, 12, 28);
  }
  void wholeMonthsMoveByMonths() {
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(int, steps);
    QFETCH(QDate, movedFirst);
    QFETCH(QDate, movedLast);
    // Each row runs twice: once with the dates set in the pickers, and once stored as date1 and
    // date2 before opening, so a restored period must step the same way.
    for (const bool restored : {false, true}) {
      DialogFixture f;
      if (restored) {
        f.store.WriteText("date1", first.toString("yyyyMMdd").toStdString());
        f.store.WriteText("date2", last.toString("yyyyMMdd").toStdString());
      }
      f.Open(Local(2025, 6, 10));
      if (!restored) {
        f.Find<QDateEdit>("firstDateEdit")->setDate(first);
        f.Find<QDateEdit>("lastDateEdit")->setDate(last);
      }
      QCOMPARE(Dates(f), qMakePair(first, last));
      // Only the sign of steps is used; each row clicks one button once.
      f.Find<QToolButton>(steps > 0 ? "nextPeriodButton" : "previousPeriodButton")->click();
      QCOMPARE(Dates(f), qMakePair(movedFirst, movedLast));
    }
  }
};

QTEST_MAIN(PeriodChooserTest)
#include "period_chooser_test.moc"
