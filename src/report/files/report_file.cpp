/*
 * Turns a FileError cause into a CP932 message that names the path, and wraps the platform writer
 * so callers get either nothing or a Problem carrying that message.
 */
#include "report/files/report_file.h"

#include "data/cp932.h"
#include "data/file_error.h"
#include "data/path_text.h"
#include "report/files/report_file_platform.h"

namespace tallyer {
namespace {

// The path's text is converted the same way as the message template, so the whole message is in
// one encoding.
std::string Cp932Path(const std::filesystem::path& path) { return Utf8ToCp932(PathText(path)); }

}  // namespace

std::string ReportFileErrorMessage(int cause, const std::filesystem::path& path) {
  const char* text = nullptr;
  // Any cause without its own case, including kCauseGeneric, gets the unknown-error text.
  switch (cause) {
    case kCauseFileNotFound:
      text = "%1 が見つかりませんでした。";
      break;
    case kCauseBadPath:
      text = "%1 には無効なﾊﾟｽが含まれています。";
      break;
    case kCauseTooManyOpenFiles:
      text = "開いているﾌｧｲﾙが多すぎるため、%1 を開けませんでした。";
      break;
    case kCauseAccessDenied:
      text = "%1 へのｱｸｾｽは拒否されました。";
      break;
    case kCauseInvalidFile:
      text = "%1 へ無効なﾌｧｲﾙ ﾊﾝﾄﾞﾙが関連付けられていました。";
      break;
    case kCauseDirectoryFull:
      text = "%1 を作成できませんでした。そのﾃﾞｨﾚｸﾄﾘはいっぱいです。";
      break;
    case kCauseHardIO:
      text = "%1 へのｱｸｾｽ中にﾊｰﾄﾞｳｪｱ I/O ｴﾗｰが報告されました。";
      break;
    case kCauseSharingViolation:
      text = "%1 へのｱｸｾｽ中に共有違反が発生しました。";
      break;
    case kCauseLockViolation:
      text = "%1 へのｱｸｾｽ中にﾛｯｸ違反が発生しました。";
      break;
    case kCauseDiskFull:
      text = "%1 へのｱｸｾｽ中にﾃﾞｨｽｸがいっぱいになりました。";
      break;
    default:
      text = "%1 へのｱｸｾｽ中に不明なｴﾗｰが発生しました。";
      break;
  }
  std::string message = Utf8ToCp932(text);
  // Every template holds "%1" exactly once, and the path replaces it after the template is
  // converted.
  const std::size_t at = message.find("%1");
  message.replace(at, 2, Cp932Path(path));
  return message;
}

// The platform cause is kept in the Problem next to its message, so callers can tell one failure
// from another.
std::optional<Problem> WriteReportFile(const std::filesystem::path& target,
                                       const ReportContent& content) {
  const int cause = platform::WriteReportFile(target, content);
  if (cause == kCauseNone) return std::nullopt;
  return Problem{
      ReportFileErrorMessage(cause, target), MessageKind::kExclamation, target, cause, {}};
}

}  // namespace tallyer
