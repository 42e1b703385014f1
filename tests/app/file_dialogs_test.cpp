/*
 * Checks the choosers QtFileDialogs opens for group files, type files and CSV output: their
 * filters, default suffix, starting folder, accept mode and returned path. Native dialogs are
 * turned off so that every chooser is a QFileDialog the test can reach. WhenShown queues an answer
 * that runs inside the chooser's modal event loop, copies its settings into locals, and accepts or
 * rejects it. The checks on those locals run only after the chooser call returns.
 */
#include <QFileDialog>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/file_dialogs.h"
#include "app/qt_text.h"
#include "scheduler_files/temp_dir.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

// Windows names all files "*.*", as its own choosers do; elsewhere "*" also
// takes names without a dot.
#ifdef Q_OS_WIN
const QString kAllFiles = QStringLiteral("全てのファイル (*.*)");
#else
const QString kAllFiles = QStringLiteral("全てのファイル (*)");
#endif

// Runs `answer` on the file dialog once it is shown, from its own event loop.
void WhenShown(QObject* context, std::function<void(QFileDialog*)> answer) {
  // The chooser call blocks until its dialog closes, so the answer is queued on a zero timer that
  // fires inside the dialog's own event loop.
  QTimer::singleShot(0, context, [answer] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) {
      if (modal) modal->close();  // never leave the test waiting on a box
      QFAIL("no file dialog shown");
    }
    answer(dialog);
  });
}

}  // namespace

class FileDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // This must be set before any chooser opens, or a native dialog would not be a QFileDialog.
  void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

  void groupChooserOffersGroupFilesFirst() {
    TempDir dir;
    WriteBytes(dir / std::filesystem::u8path("営業部.group"), "x");
    QStringList filters;
    QString suffix;
    QString folder;
    WhenShown(this, [&](QFileDialog* d) {
      filters = d->nameFilters();
      suffix = d->defaultSuffix();
      folder = d->directory().absolutePath();
      QCOMPARE(d->acceptMode(), QFileDialog::AcceptOpen);
      d->selectFile(PathToQString(dir / std::filesystem::u8path("営業部.group")));
      QMetaObject::invokeMethod(d, "accept");  // as the OK button does
    });
    // The chooser has no parent and starts in dir, which the captured folder confirms once it
    // returns.
    const auto chosen = QtFileDialogs().OpenGroup(nullptr, dir.Path());
    QCOMPARE(QStringToPath(folder), dir.Path());
    QCOMPARE(filters, (QStringList{"グループファイル (*.group)", kAllFiles}));
    QCOMPARE(suffix, QStringLiteral("group"));
    QVERIFY(chosen);
    // The returned path is the file selected in the chooser.
    QCOMPARE(*chosen, dir / std::filesystem::u8path("営業部.group"));
  }

  void typeFileChooserOffersTypeFilesFirst() {
    TempDir dir;
    QStringList filters;
    QString suffix;
    QString folder;
    WhenShown(this, [&](QFileDialog* d) {
      filters = d->nameFilters();
      suffix = d->defaultSuffix();
      folder = d->directory().absolutePath();
      // Rejecting acts as the user cancelling.
      d->reject();
    });
    QVERIFY(!QtFileDialogs().OpenTypeFile(nullptr, dir.Path()));  // cancelled
    QCOMPARE(QStringToPath(folder), dir.Path());
    QCOMPARE(filters, (QStringList{"タイプ別色情報ファイル (*.type)", kAllFiles}));
    QCOMPARE(suffix, QStringLiteral("type"));
  }

  // The name typed into the chooser and the file it gives.
  void csvChooserProposesANameInTheGroupsFolder_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    // An empty typed name accepts the proposed one. A name without an extension gets .csv, and any
    // extension, in any case, is kept.
    QTest::newRow("as proposed") << ""
                                 << "営業部_20050601-20050630.csv";
    QTest::newRow("no extension gets .csv") << "結果"
                                            << "結果.csv";
    QTest::newRow("another extension stays") << "結果.txt"
                                             << "結果.txt";
    QTest::newRow("upper-case extension stays") << "結果.CSV"
                                                << "結果.CSV";
  }
  void csvChooserProposesANameInTheGroupsFolder() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    TempDir dir;
    QStringList filters;
    QString proposed;
    QString folder;
    bool confirms = false;
    WhenShown(this, [&](QFileDialog* d) {
      filters = d->nameFilters();
      // Overwrite confirmation is on unless DontConfirmOverwrite is set.
      confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
      QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
      folder = d->directory().absolutePath();
      // The proposed name is read from the selection before a typed name replaces it.
      proposed = QFileInfo(d->selectedFiles().value(0)).fileName();
      if (!typed.isEmpty()) d->selectFile(typed);
      QMetaObject::invokeMethod(d, "accept");  // as the OK button does
    });
    const auto result = QtFileDialogs().SaveCsv(nullptr, dir.Path(),
                                                QStringLiteral("営業部_20050601-20050630.csv"));
    QCOMPARE(filters, (QStringList{"コンマ区切りファイル (*.csv)", kAllFiles}));
    QCOMPARE(QStringToPath(folder), dir.Path());
    QCOMPARE(proposed, QStringLiteral("営業部_20050601-20050630.csv"));
    QVERIFY(confirms);
    QVERIFY(result);
    // The result is the typed name, or the proposed one, inside dir.
    QCOMPARE(*result, dir / chosen.toStdString());
  }
};

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
