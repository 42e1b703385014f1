/*
 * Shows the main window's file choosers through one QFileDialog helper, Ask. The choosers differ
 * only in open or save mode, name filters, default suffix and proposed name. Open choosers accept
 * only existing files, and save choosers accept any name. A cancelled dialog, or one with nothing
 * selected, gives no path. Saving a settings file first asks for its outputs in SaveSettingsDialog
 * and then for the path, and cancelling either step returns nothing.
 */
#include "app/file_dialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "app/qt_text.h"
#include "app/save_settings_dialog.h"

namespace tallyer {
namespace {

// Windows shows "*.*" for all files; elsewhere "*.*" would leave out names
// without a dot, so the pattern there is "*".
#ifdef Q_OS_WIN
const QString kAllFiles = QStringLiteral("全てのファイル (*.*)");
#else
const QString kAllFiles = QStringLiteral("全てのファイル (*)");
#endif
const QString kSettingsFiles = QStringLiteral("レポート設定ファイル (*.tallyer)");

std::optional<std::filesystem::path> Ask(QWidget* parent, QFileDialog::AcceptMode mode,
                                         const std::filesystem::path& folder,
                                         const QStringList& filters, const QString& suffix,
                                         const QString& proposedName = {}) {
  QFileDialog dialog(parent);
  if (!folder.empty()) dialog.setDirectory(PathToQString(folder));
  dialog.setAcceptMode(mode);
  // ExistingFile makes an open dialog refuse names that do not exist, and AnyFile lets a save
  // dialog take a new name.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  // The first filter of `filters` is the one selected when the dialog opens, and the all-files
  // filter always comes second.
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(suffix);
  // The proposed name fills the name field; an empty one leaves that field blank.
  if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
  // The dialog runs modally on the stack and is gone when Ask returns. Only the first selected
  // file is used.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QStringToPath(dialog.selectedFiles().first());
}

}  // namespace

std::optional<std::filesystem::path> QtFileDialogs::OpenGroup(QWidget* parent,
                                                              const std::filesystem::path& folder) {
  return Ask(parent, QFileDialog::AcceptOpen, folder,
             {QStringLiteral("グループファイル (*.group)"), kAllFiles}, QStringLiteral("group"));
}

std::optional<std::filesystem::path> QtFileDialogs::OpenTypeFile(
    QWidget* parent, const std::filesystem::path& folder) {
  return Ask(parent, QFileDialog::AcceptOpen, folder,
             {QStringLiteral("タイプ別色情報ファイル (*.type)"), kAllFiles},
             QStringLiteral("type"));
}

std::optional<std::filesystem::path> QtFileDialogs::OpenCalendar(
    QWidget* parent, const std::filesystem::path& folder) {
  return Ask(parent, QFileDialog::AcceptOpen, folder,
             {QStringLiteral("会社カレンダー (*.txt)"), kAllFiles}, QStringLiteral("txt"));
}

std::optional<std::filesystem::path> QtFileDialogs::SaveCsv(QWidget* parent,
                                                            const std::filesystem::path& folder,
                                                            const QString& proposedName) {
  // QFileDialog adds the suffix before it asks about replacing a file, so the
  // question is about the file that will be written.
  return Ask(parent, QFileDialog::AcceptSave, folder,
             {QStringLiteral("コンマ区切りファイル (*.csv)"), kAllFiles}, QStringLiteral("csv"),
             proposedName);
}

std::optional<std::filesystem::path> QtFileDialogs::SaveReport(QWidget* parent,
                                                               const std::filesystem::path& folder,
                                                               const QString& proposedName,
                                                               const QString& filter,
                                                               const QString& extension) {
  // Works like SaveCsv, except that the caller supplies the filter and the extension, so each
  // report kind brings its own.
  return Ask(parent, QFileDialog::AcceptSave, folder, {filter, kAllFiles}, extension, proposedName);
}

std::optional<std::filesystem::path> QtFileDialogs::OpenSettingsFile(
    QWidget* parent, const std::filesystem::path& folder) {
  return Ask(parent, QFileDialog::AcceptOpen, folder, {kSettingsFiles, kAllFiles},
             QStringLiteral("tallyer"));
}

std::optional<SettingsFileChoice> QtFileDialogs::SaveSettingsFile(
    QWidget* parent, const std::filesystem::path& folder, const QString& proposedName,
    const std::vector<SettingsOutput>& outputs) {
  // The outputs are chosen first, so cancelling them returns before any file dialog appears.
  SaveSettingsDialog chooser(outputs, parent);
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  // The chooser is still alive on the stack here, so its Outputs() can be read after the path
  // dialog closes.
  const auto path = Ask(parent, QFileDialog::AcceptSave, folder, {kSettingsFiles, kAllFiles},
                        QStringLiteral("tallyer"), proposedName);
  if (!path) return std::nullopt;
  return SettingsFileChoice{*path, chooser.Outputs()};
}

}  // namespace tallyer
