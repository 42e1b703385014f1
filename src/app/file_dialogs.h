#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

#include "run/report_settings.h"

class QWidget;

namespace tallyer {

// Where a report settings file is saved and the outputs its runs write.
struct SettingsFileChoice {
  std::filesystem::path path;
  std::vector<SettingsOutput> outputs;
};

// The file choosers of the main window; none when the user cancels. Each
// starts in `folder` (the current group's), or where Qt chooses when it is
// empty. Tests answer them without showing a dialog.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual std::optional<std::filesystem::path> OpenGroup(QWidget* parent,
                                                         const std::filesystem::path& folder) = 0;
  virtual std::optional<std::filesystem::path> OpenTypeFile(
      QWidget* parent, const std::filesystem::path& folder) = 0;
  virtual std::optional<std::filesystem::path> OpenCalendar(
      QWidget* parent, const std::filesystem::path& folder) = 0;
  // Proposes `proposedName`, adds ".csv" to a name typed without extension and
  // asks before an existing file is replaced.
  virtual std::optional<std::filesystem::path> SaveCsv(QWidget* parent,
                                                       const std::filesystem::path& folder,
                                                       const QString& proposedName) = 0;
  // The same for the other reports: files of the type `filter` (e.g.
  // "HTML ファイル (*.html)"), `extension` added to a name typed without one.
  virtual std::optional<std::filesystem::path> SaveReport(QWidget* parent,
                                                          const std::filesystem::path& folder,
                                                          const QString& proposedName,
                                                          const QString& filter,
                                                          const QString& extension) = 0;
  // A report settings file (*.tallyer) to open.
  virtual std::optional<std::filesystem::path> OpenSettingsFile(
      QWidget* parent, const std::filesystem::path& folder) = 0;
  // The outputs of a settings file, `outputs` ticked first, then where it
  // goes: proposes `proposedName`, adds ".tallyer" to a name typed without.
  virtual std::optional<SettingsFileChoice> SaveSettingsFile(
      QWidget* parent, const std::filesystem::path& folder, const QString& proposedName,
      const std::vector<SettingsOutput>& outputs) = 0;
};

// The choosers shown with QFileDialog.
class QtFileDialogs : public FileDialogs {
 public:
  std::optional<std::filesystem::path> OpenGroup(QWidget* parent,
                                                 const std::filesystem::path& folder) override;
  std::optional<std::filesystem::path> OpenTypeFile(QWidget* parent,
                                                    const std::filesystem::path& folder) override;
  std::optional<std::filesystem::path> OpenCalendar(QWidget* parent,
                                                    const std::filesystem::path& folder) override;
  std::optional<std::filesystem::path> SaveCsv(QWidget* parent, const std::filesystem::path& folder,
                                               const QString& proposedName) override;
  std::optional<std::filesystem::path> SaveReport(QWidget* parent,
                                                  const std::filesystem::path& folder,
                                                  const QString& proposedName,
                                                  const QString& filter,
                                                  const QString& extension) override;
  std::optional<std::filesystem::path> OpenSettingsFile(
      QWidget* parent, const std::filesystem::path& folder) override;
  std::optional<SettingsFileChoice> SaveSettingsFile(
      QWidget* parent, const std::filesystem::path& folder, const QString& proposedName,
      const std::vector<SettingsOutput>& outputs) override;
};

}  // namespace tallyer
