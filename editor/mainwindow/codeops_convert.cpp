// Route > Translate and Route > Out To Return: a destination derived from the
// selected one by a rule of tibro.ini, rendered and saved under a new code.
#include "codeops.h"

#include "dialogkeys.h"
#include "entrycommands.h"
#include "language.h"
#include "mainsupport.h"
#include "msgbox.h"
#include "regenroute.h"
#include "routecodes.h"
#include "routefile.h"
#include "routemodel.h"
#include "settings.h"
#include "shell.h"
#include "state.h"
#include "xlate.h"

#include <filesystem>

namespace codeops {

namespace {

using LANGUAGE::langStrOLE;

// The error number thrown below when a step of the conversion cannot go on.
constexpr int32_t kRefused = 32767;

// Every text field `f` of every page of every sign of the route model.
template <typename Fn>
void forEveryPage(Fn&& fn) {
  // Pages count from 1 even where the array's lower bound is 0, while signs start at whatever the
  // lower bound is.
  auto& records = core::routeModel().PageRecords;
  for (int32_t sign = records.lbound(1); sign <= records.ubound(1); ++sign)
    for (int32_t page = std::max(records.lbound(2), 1); page <= records.ubound(2); ++page)
      fn(records(sign, page));
}

// Unwraps what the rule parsers return: the value, or the error it holds, thrown so that the trap
// around the caller deals with it.
template <typename T>
T take(Refusable<T>&& result) {
  if (auto* error = std::get_if<basic::BasicError>(&result)) throw *error;
  return std::get<T>(std::move(result));
}

}  // namespace

// Changes the model in memory only. Equal fields return false, which mnuConvertAction turns into a
// refusal.
bool swapRouteTextFields(int16_t a, int16_t b) {
  if (a == b) return false;
  return IDENTIFY::trap(QStringLiteral("DESTLIST/swapRouteTextFields : "), [&] {
    forEveryPage([&](core::PageRecord& record) {
      const QString aside = record.Fields(b).Text;
      record.Fields(b).Text = record.Fields(a).Text;
      record.Fields(a).Text = aside;
    });
  });
}

// Translates fields 1 to 4 only; field 5, which a swap may name, keeps its text. After the first
// failure no further field is translated, but those already done stay changed, so a false result
// means the model must not be saved.
bool remapRouteTextFields(const XLATE::CharMapTable& table) {
  bool translated = true;
  const bool trapped = IDENTIFY::trap(QStringLiteral("DESTLIST/remapRouteTextFields : "), [&] {
    forEveryPage([&](core::PageRecord& record) {
      for (int32_t f = 1; f <= 4 && translated; ++f) {
        QString result;
        translated = XLATE::translateChars(record.Fields(f).Text, result, table);
        // Written back only on success, so the field that failed keeps its old text.
        if (translated) record.Fields(f).Text = result;
      }
    });
  });
  return trapped && translated;
}

// Everything that can be checked from the code and the rule alone comes before the load, which
// replaces the route in memory.
void mnuConvertAction(int16_t index) {
  core::EditorState& s = core::state();
  std::optional<ui::HourglassGuard> hourglass;
  IDENTIFY::trap(QStringLiteral("DESTLIST/mnuConvertAction : "), [&] {
    const QString code = entry::GetSelectedCode();
    if (code.isEmpty()) throw basic::BasicError(kRefused);
    const QString text = core::ReadAppSetting(QStringLiteral("convert"), QStringLiteral("conv") + QString::number(index));
    if (text.isEmpty()) return;
    const ConvRule rule = take(parseConvRule(text, s.IdLength));
    // The position counts from the right and the shift is added to the character's code, with no
    // carry. With position 1 and shift 5, 0000000123 becomes 0000000128 (51 + 5 = 56). With 7 as
    // the last digit the result is 60, the sign <, hence the check that follows.
    const QString newCode = take(convertedCode(code, rule));
    if (!core::isValidId(newCode, s.CurrentList)) {
      ui::msgBox(langStrOLE("notavalidrou") + u' ' + newCode, ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Tibro"));
      return;
    }

    hourglass.emplace();
    if (!content::loadRouteFile(basic::kTrue, code)) throw basic::BasicError(kRefused);
    project::LoadAutoFontData();
    const ConvAction action = take(parseConvAction(rule));
    if (action.swap) {
      if (!swapRouteTextFields(action.fieldA, action.fieldB)) throw basic::BasicError(kRefused);
    } else {
      const std::filesystem::path folder = basic::toPath(s.AppFolder);
      const std::optional<std::filesystem::path> map = shell::findNoCase(folder, basic::toPath(action.mapFile).string());
      std::error_code ec;
      // With the error code passed, a failed check gives false instead of throwing; a folder of
      // that name counts as not found too.
      if (!map || !std::filesystem::is_regular_file(*map, ec)) {
        // The wait pointer goes before the message, which needs an answer.
        hourglass.reset();
        ui::msgBox(LANGUAGE::langStrInStr(QStringLiteral("filenotfound@"), s.AppFolder + u'/' + action.mapFile),
                   ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Tibro"));
        return;
      }
      XLATE::CharMapTable table;
      if (!XLATE::loadMapTable(table, basic::fromPath(*map))) throw basic::BasicError(kRefused);
      if (!remapRouteTextFields(table)) throw basic::BasicError(kRefused);
    }

    // The new code's own destination is replaced only when the user says so.
    if (!core::idFileMissing(newCode)) {
      const QString question =
          langStrOLE("msgidalreadyexist") + u' ' + newCode + QStringLiteral("\n") + langStrOLE("replaceroute");
      if (ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Tibro")) != ui::Result::Yes)
        return;
    }
    // Rendered as the pages stand: the content pass would clear hand-drawn pages.
    designer::regenerateRoute(newCode, true);
    // Saved under the new code, so the route loaded from the selected code is not overwritten
    // here.
    content::saveRouteFile(newCode);
  });
}

}  // namespace codeops
