/*
 * Turns stored settings into the argument words of a transfer. readTransferSettings leaves port,
 * saveToFile, outputFile and wrapList at their defaults, and the caller sets them before calling
 * transferWords. That builds the outside tool's list and the library's list from the same
 * settings, reading nothing else, so equal settings give equal words.
 */
#include "transferargs.h"

#include "basic.h"
#include "settings.h"
#include "state.h"

namespace transfer {

// The limit of 256 applies to the setting only: a base station at 2049 gives 2049 whatever the
// setting, while without one a setting of 3 stays 3 and 0 or 300 becomes 1.
int16_t uploadPortFor(int16_t setting, int16_t baseStation) {
  if (baseStation > 0) return baseStation;
  return setting >= 1 && setting <= 256 ? setting : 1;
}

// The results are string literals, valid for the whole run and not to be freed. The default code
// 44 has no case of its own and gets "-en" like any unlisted code.
const char* languageSwitch(int16_t code) {
  switch (code) {
    case 31: return "-nl";
    case 33: return "-fr";
    case 34: return "-es";
    case 39: return "-it";
    case 40: return "-ro";
    case 45: return "-da";
    case 46: return "-sv";
    case 49: return "-de";
    case 343: return "-ca";
    case 351: return "-pt";
    default: return "-en";
  }
}

TransferSettings readTransferSettings() {
  TransferSettings t;
  const auto setup = [](const char* key) { return core::ReadAppSetting(QStringLiteral("setup"), QLatin1String(key)); };
  t.dlMessage = core::ReadCorSetting(QStringLiteral("console"), QStringLiteral("dlmessage"));
  // These two switches are on only for exactly "1", so "true" leaves them off; PlainFile and
  // OldKvGui below are the reverse.
  t.noConfirm = setup("NoConfirm") == QLatin1String("1");
  t.polling = setup("Polling") == QLatin1String("1");
  t.finalSpeed = setup("FinalSpeed");
  t.plainFile = setup("PlainFile").toLower() == QLatin1String("true");
  t.outsideTool = setup("OldKvGui").toLower() == QLatin1String("true");
  t.languageCode = core::state().LanguageCode;
  return t;
}

// For message "HI", port 3, code 49 and no options, the library gets KVgui -c HI -y 3 -u tibro -w,
// the wrap list and -de.
TransferWords transferWords(const TransferSettings& t) {
  TransferWords w;
  const std::string message = basic::toAnsi(t.dlMessage);
  const std::string port = std::to_string(t.port);
  const std::string wrapList = basic::toAnsi(t.wrapList);
  const char* language = languageSwitch(t.languageCode);

  std::vector<std::string>& tool = w.outsideTool;
  tool = {"-c", message};
  if (t.noConfirm) tool.push_back("-n");
  if (t.polling) tool.push_back("-l");
  if (!t.finalSpeed.isEmpty()) tool.insert(tool.end(), {"-f", basic::toAnsi(t.finalSpeed)});
  tool.insert(tool.end(), {"-y", port, "-u", "tibro"});
  if (t.plainFile) tool.insert(tool.end(), {"-t", "p"});
  if (t.saveToFile) tool.insert(tool.end(), {"-o", basic::toAnsi(t.outputFile)});
  tool.insert(tool.end(), {"-w", wrapList, language});

  // The library refuses -n and -f and drops every word after them, so those
  // two go to the outside tool only; -o it never takes.
  std::vector<std::string>& lib = w.library;
  lib = {"KVgui"};
  // An empty message still goes as -c with an empty word. For "-X" the library gets no -c at all,
  // while the outside tool still does.
  if (!message.empty() && message[0] == '-')
    w.headerByCall = message;
  else
    lib.insert(lib.end(), {"-c", message});
  if (t.polling) lib.push_back("-l");
  lib.insert(lib.end(), {"-y", port, "-u", "tibro"});
  if (t.plainFile) lib.insert(lib.end(), {"-t", "p"});
  lib.insert(lib.end(), {"-w", wrapList, language});
  return w;
}

}  // namespace transfer
