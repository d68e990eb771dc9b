/*
 * Turns a project folder into one image file or several plus a wrap list, from the argument check
 * to the exit code. A Run object holds the image, the readers' state, the remap table and the
 * appendix, all filled by go() before writeOutputs() reads them. The route and information passes
 * append to the same driver and sign buffers, so the order of passes and section ends fixes the
 * layout. Outputs are first written as pending files and are committed once they have all been
 * finished.
 */
#include "run.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "compress.h"
#include "corfile.h"
#include "files.h"
#include "image.h"
#include "log.h"
#include "routefile.h"
#include "settings.h"

namespace dbgen {

namespace {

constexpr int kEndedEarly = 1;
// With numbers starting at 1, this bound also limits one gap to 998 filler blocks.
constexpr unsigned long long kMaxInfoNumber = 999;

// Trailing slashes are dropped for the log, but the last remaining character stays, so "/" is
// still shown as "/".
std::string display(const fs::path& p) {
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Each text holds one %i for the sign number. The default branch stands for kInteriorRight, as the
// caller skips kNoSign.
const char* signLine(uint8_t kind) {
  switch (kind) {
    case kExteriorLeft: return "Exterior LED or flipdot sign %i defined with left route number";
    case kExteriorRight: return "Exterior LED or flipdot sign %i defined with right route number";
    case kInteriorLeft: return "Interior LED sign %i defined with left route number";
    default: return "Interior LED sign %i defined with right route number";
  }
}

class Run {
 public:
  // The settings and the log are kept by reference and must outlive the Run; the two paths are
  // copied.
  Run(const RunSettings& settings, GeneratorLog& log, const fs::path& project, const fs::path& output)
      : s_(settings), log_(log), project_(project), output_(output) {}

  // Steps 5 to 13; false when the run ended early.
  bool go();

 private:
  // An absolute name replaces the project folder, as path's operator/ does, so options may name
  // files elsewhere.
  fs::path inProject(const std::string& name) const { return findNoCase((project_ / name).lexically_normal()); }
  void readRemap();
  void readFiles(const std::vector<std::string>& names, Pass pass, bool& stop);
  void commit(const FileContribution& c);
  void emptyBlock();
  void endSection();
  bool readAppendix();
  bool writeOutputs();
  std::string signSection(int sign, const std::vector<bool>& included, const CompressionSettings& cs,
                          const std::string& name, CompressionStats& stats);

  const RunSettings& s_;
  GeneratorLog& log_;
  fs::path project_;
  fs::path output_;
  // Starting from the lower case table leaves every entry filled when the remap file is not given,
  // unreadable or short.
  RemapTable remap_ = lowerCaseTable();
  ImageData image_;
  ReaderState state_;
  std::string appendix_;
};

// A remap file that can't be read is only logged, and the run goes on with the default table.
void Run::readRemap() {
  if (!s_.remapFile || s_.remapFile->empty()) return;
  const std::string& name = *s_.remapFile;
  std::string bytes;
  switch (readWholeFile(inProject(name), bytes)) {
    case ReadStatus::OpenFailed: log_.put("Cannot open remap file:  %s", name); return;
    case ReadStatus::StatFailed: log_.put("Error: cannot stat remap file:  %s", name); return;
    case ReadStatus::ReadFailed: log_.put("Cannot read remap file:  %s", name); return;
    case ReadStatus::Ok: break;
  }
  // A file of 100 bytes replaces entries 0 to 99 and leaves the rest; bytes after the 256th are
  // ignored.
  std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), 256), remap_.begin());
}

// Call this only for a result of 0. It needs c.sizes to have an entry for each of c.signs, and no
// more signs than the image. A new size goes to state_, where the reader sees it for the next
// file, and to the image for the output, so the two must change together.
void Run::commit(const FileContribution& c) {
  image_.driver += c.driver;
  for (size_t s = 0; s < c.signs.size(); ++s) {
    image_.signs[s].messages.appendBuffer(c.signs[s]);
    if (c.sizes[s]) {
      state_.sizes[s] = *c.sizes[s];
      image_.signs[s].width = c.sizes[s]->first;
      image_.signs[s].height = c.sizes[s]->second;
    }
  }
  if (c.preambleFile) ++state_.preambleCount;
}

// An information file that failed keeps its number's place.
void Run::emptyBlock() {
  // Undefined signs get no block mark, while the driver buffer gets one whatever signs exist.
  image_.driver.push_back('\x19');
  for (SignSlot& sign : image_.signs)
    if (sign.kind != kNoSign) sign.messages.push('\x19');
}

// Undefined signs are ended too. As go() calls this once after each pass, every slot holds at
// least two zero bytes, the same shape signSection() gives an excluded sign.
void Run::endSection() {
  image_.driver.push_back('\0');
  for (SignSlot& sign : image_.signs) sign.messages.push('\0');
}

// A failed route file is skipped and a failed information file becomes an empty block; neither
// stops the run. Only a wrong information file number sets stop.
void Run::readFiles(const std::vector<std::string>& names, Pass pass, bool& stop) {
  ReaderSettings rs;
  rs.keySize = s_.keySize;
  rs.remapMode = s_.remapMode;
  rs.remap = &remap_;
  rs.deleteEmptyDriver = s_.deleteEmptyDriver;
  rs.skipFirstDriver = s_.skipFirstDriver;
  rs.programmableRn = s_.programmableRn;
  unsigned long long required = 1;
  std::string bytes;
  for (const std::string& name : names) {
    if (pass == Pass::Info) {
      unsigned long long n = leadingNumber(name);
      // Numbers must rise strictly from 1, so a repeated number, or a name whose number comes out
      // as 0, ends the pass.
      if (n < required || n > kMaxInfoNumber) {
        log_.put("Error: incorrect info file:  %s", name);
        stop = true;
        return;
      }
      // Files 1 and 4 in a row: after 1, required is 2, so the gap is 2 and two empty blocks hold
      // the places of 2 and 3. Then required becomes 5.
      unsigned long long gap = n - required;
      if (gap > 0) {
        log_.put("num = %i", static_cast<int>(gap));
        for (unsigned long long g = 0; g < gap; ++g) emptyBlock();
      }
      required = n + 1;
    }
    ReadStatus status = readWholeFile(project_ / name, bytes);
    FileContribution c;
    // The struct's own default of 0 means success, so the failure value must be set before the
    // switch for files that never reach the reader.
    c.result = -1;
    switch (status) {
      case ReadStatus::OpenFailed: log_.put("Error: cannot open file:  %s", name); break;
      case ReadStatus::StatFailed: log_.put("Error: cannot stat file:  %s", name); break;
      case ReadStatus::ReadFailed: log_.put("Error: cannot read file:  %s", name); break;
      case ReadStatus::Ok:
        // Running out of memory while reading costs only this file. The commit below lies outside
        // the try, so a failure there ends the run in runDatabase().
        try {
          c = ReadRouteFile(name, bytes, pass, rs, state_, log_);
        } catch (const std::bad_alloc&) {
          log_.put("Error: cannot allocate memory for file:  %s", name);
          c = FileContribution{};
          c.result = -1;
        }
        break;
    }
    // Only a file read completely adds to the image.
    if (c.result == 0)
      commit(c);
    else if (pass == Pass::Info)
      emptyBlock();
  }
}

// Unlike a remap file, an appendix that was asked for but can't be read ends the run, before any
// output is created. Without the option appendix_ stays empty.
bool Run::readAppendix() {
  if (!s_.appendixFile) return true;
  const std::string& name = *s_.appendixFile;
  switch (readWholeFile(inProject(name), appendix_)) {
    case ReadStatus::OpenFailed: log_.put("Error: cannot open appendix file:  %s", name); return false;
    case ReadStatus::StatFailed: log_.put("Error: cannot stat file:  %s", name); return false;
    case ReadStatus::ReadFailed: log_.put("Error: cannot read appendix file:  %s", name); return false;
    case ReadStatus::Ok: return true;
  }
  return true;
}

std::string Run::signSection(int sign, const std::vector<bool>& included, const CompressionSettings& cs,
                             const std::string& name, CompressionStats& stats) {
  const SignSlot& slot = image_.signs[sign];
  // Two zeros stand for an empty route section and an empty information section.
  if (!included[sign]) return std::string(2, '\0');
  const std::string& bytes = slot.messages.bytes();
  if (!s_.sizing) return bytes;
  std::string out;
  const bool sized = slot.width > 0 && slot.height > 0;
  if (sized) {
    // With key size 4 and a sign of 96 by 16 the section opens with "0000SW=96,SH=16" and the byte
    // 0x19.
    out.append(static_cast<size_t>(s_.keySize), '0');
    out += "SW=" + std::to_string(slot.width) + ",SH=" + std::to_string(slot.height);
    out.push_back('\x19');
    if (cs.verbose) log_.put("%dx%d:", slot.width, slot.height);
  }
  // This is the offset of the first byte not yet copied. The graphics must come in rising order
  // without overlap, or the unsigned difference ref.offset - at would wrap. A graphic at 20 of
  // length 10 first copies the bytes up to 19, then moves this to 30.
  size_t at = 0;
  uint64_t read = 0, written = 0;
  for (const MessageBuffer::GraphicRef& ref : slot.messages.graphics()) {
    out.append(bytes, at, ref.offset - at);
    at = ref.offset + ref.length;
    std::optional<std::string> packed;
    const GraphicRecord& rec = slot.messages.records()[ref.record];
    // Only exterior signs of known size are compressed. If no packed form comes back, the original
    // bytes are copied below.
    if (sized && cs.enabled && !isInterior(slot.kind))
      packed = compressRecord(rec, slot.width, slot.height, cs, name, log_);
    read += ref.length;
    if (packed) {
      written += packed->size();
      if (cs.verbose)
        log_.put("compressed %5.2f%%", 100.0 * (1.0 - static_cast<double>(packed->size()) / ref.length));
      out += *packed;
    } else {
      written += ref.length;
      if (cs.verbose) {
        if (sized && isInterior(slot.kind))
          log_.put("internal sign: compressed %5.2f%%", 0.0);
        else
          log_.put("original %5d", static_cast<int>(ref.length));
      }
      out.append(bytes, ref.offset, ref.length);
    }
  }
  out.append(bytes, at, std::string::npos);
  // Only graphic bytes count here, not text or the size header. For 200 bytes read and 150 written
  // the log shows 25.00%; the test on read avoids dividing by zero.
  stats.read += read;
  stats.written += written;
  if (cs.verbose && sized) log_.put("%5.2f%%", read ? 100.0 * (1.0 - static_cast<double>(written) / read) : 0.0);
  return out;
}

// Any failure up to wrap.finish() returns before the first commit() call, so every file must be
// finished before one is committed.
bool Run::writeOutputs() {
  std::vector<ProfileGroup> groups;
  if (s_.profiles) groups = groupProfiles(ParseProfiles(image_.console, s_.signCount()), s_.signCount());

  const fs::path wrapPath = inProject(s_.wrapFile);
  PendingFile wrap;
  if (!wrap.create(wrapPath)) {
    log_.put("Error: cannot open wrap specification file:  %s", s_.wrapFile);
    return false;
  }
  // The list joins the profile numbers that share this image, such as "1:3"; included is indexed
  // by sign number.
  struct Output {
    std::string name;
    std::string list;
    std::vector<bool> included;
  };
  std::vector<Output> outputs;
  // Without -p, or when grouping gives nothing, one image with all signs is written under the list
  // "0".
  if (groups.empty()) {
    outputs.push_back({output_.string(), "0", std::vector<bool>(s_.signCount(), true)});
  } else {
    for (const ProfileGroup& g : groups) {
      std::string list;
      for (int m : g.members) {
        if (!list.empty()) list += ':';
        list += std::to_string(m);
      }
      outputs.push_back({MakeOutputName(output_.string(), g.leader), list, g.included});
    }
  }

  std::vector<PendingFile> images;
  // The head and the driver messages are the same for every output; the sign sections are built
  // again for each, as the included signs differ.
  const std::string head = imageHead(image_, !s_.excludeConsole);
  for (const Output& o : outputs) {
    const fs::path path = findNoCase(o.name);
    const std::string shown = path.string();
    PendingFile file;
    if (!file.create(path)) {
      log_.put(s_.sizing ? "Error: cannot open temp file:  %s" : "Error: cannot open output file:  %s", shown);
      return false;
    }
    if (!wrap.write(shown + '\0')) {
      log_.put("Error: cannot write output file name to wrap specification file:  %s", s_.wrapFile);
      return false;
    }
    if (!wrap.write(o.list + '\0')) {
      log_.put("Error: cannot write profile number to wrap specification file:  %s", s_.wrapFile);
      return false;
    }
    // The length 3 is needed because a plain C string would end at the first zero. An entry is
    // thus the path, a zero, the list, a zero, two more zeros and a line feed.
    if (!wrap.write(std::string("\0\0\n", 3))) {
      log_.put("Error: cannot write line feed to wrap specification file:  %s", s_.wrapFile);
      return false;
    }
    if (!file.write(head) || !file.write(image_.driver)) {
      log_.put("Error: cannot write driver messages to output file:  %s", shown);
      return false;
    }
    // Without sizing these keep their defaults, and signSection() returns before it looks at them.
    CompressionSettings cs;
    if (s_.sizing) ParseCompressionParams(s_.compression, cs, log_);
    CompressionStats stats;
    const std::string base = path.filename().string();
    // Sections follow each other with no sign number, so an excluded sign must still write its two
    // zeros to keep the later ones in place.
    for (int sign = 0; sign < s_.signCount(); ++sign) {
      if (!file.write(signSection(sign, o.included, cs, base, stats))) {
        log_.put("Error: cannot write sign messages:  %i to output file:  %s", sign, shown);
        return false;
      }
    }
    if (cs.verbose)
      log_.put("%d %d %5.2f%%", static_cast<int>(stats.read), static_cast<int>(stats.written),
               stats.read ? 100.0 * (1.0 - static_cast<double>(stats.written) / stats.read) : 0.0);
    // An empty appendix file adds nothing, not even the closing zero.
    if (!appendix_.empty()) {
      if (!file.write(appendix_)) {
        log_.put("Error: cannot write out appendix file:  %s  to output file:  %s", *s_.appendixFile, shown);
        return false;
      }
      if (!file.write(std::string(1, '\0'))) {
        log_.put("Error: cannot finish appendix file:  %s  to output file:  %s", *s_.appendixFile, shown);
        return false;
      }
    }
    if (!file.finish()) {
      log_.put("Error: cannot write sign messages:  %i to output file:  %s", s_.signCount() - 1, shown);
      return false;
    }
    images.push_back(std::move(file));
  }
  if (!wrap.finish()) {
    log_.put("Error: cannot write line feed to wrap specification file:  %s", s_.wrapFile);
    return false;
  }
  // Every output is complete: now they replace the old ones.
  for (PendingFile& f : images)
    if (!f.commit()) {
      log_.put("Error: cannot open output file:  %s", f.finalPath().string());
      return false;
    }
  // The list goes last, so a new list is not put in place before the images it names.
  if (!wrap.commit()) {
    log_.put("Error: cannot open wrap specification file:  %s", s_.wrapFile);
    return false;
  }
  return true;
}

bool Run::go() {
  const int count = s_.signCount();
  image_.keySize = s_.keySize;
  // commit() indexes the slots and sizes by sign, so both must have their full length before any
  // file is read.
  image_.signs.resize(count);
  state_.kinds = s_.signKinds;
  state_.sizes.assign(count, {0, 0});
  for (int i = 0; i < count; ++i) image_.signs[i].kind = s_.signKinds[i];

  readRemap();
  std::vector<std::string> routes = listRouteFiles(project_);
  std::vector<std::string> infos = listInfoFiles(project_);
  // Missing route or information files are only logged; their sections are still ended and the run
  // can complete.
  if (routes.empty()) log_.put("No route file found in directory: %s", display(project_));
  if (infos.empty()) log_.put("No information file found in directory: %s", display(project_));

  // parseCommandLine() refuses a command line without a cor file, so the optional holds a value
  // here.
  const std::string& corName = *s_.corFile;
  const std::string corPath = inProject(corName).string();
  TimedUpdate tu = ReadTimedUpdate(corPath, corName, log_);
  if (tu.result == -1) return false;
  image_.timedUpdate = tu.stamp;
  ConsoleConfig cc = ReadConsoleConfigs(corPath, corName, s_.definedLimit(), count, log_);
  if (cc.result == -1) return false;
  image_.console = cc.text;

  bool stop = false;
  // The route pass can't set stop, so it is tested only after the information pass.
  readFiles(routes, Pass::Route, stop);
  endSection();
  readFiles(infos, Pass::Info, stop);
  if (stop) return false;
  endSection();

  if (!readAppendix()) return false;
  return writeOutputs();
}

}  // namespace

int runDatabase(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err,
                const fs::path& startFolder) {
  out << "database.exe\n";
  // With an empty argv both ends of the range are argv.end(), which gives no arguments and leads
  // to the usage text.
  std::vector<std::string> args(argv.size() > 1 ? argv.begin() + 1 : argv.end(), argv.end());
  CommandLineResult cl = parseCommandLine(args);
  if (!cl.ok) {
    out << cl.consoleText << usageText();
    out.flush();
    return -1;
  }
  const RunSettings& s = cl.settings;

  fs::path project = startFolder;
  if (s.folder) {
    project = (startFolder / *s.folder).lexically_normal();
    // The folder is opened only to learn whether it can be, with errno giving the reason.
    DIR* dir = ::opendir(project.c_str());
    if (!dir) {
      err << "_chdir error of target directory: " << std::strerror(errno) << "\n";
      return kEndedEarly;
    }
    ::closedir(dir);
  }
  // A name with a slash starts from the start folder, a bare one from the project. Started in
  // /work with folder bus, "out/a.bin" becomes /work/out/a.bin and "a.bin" becomes
  // /work/bus/a.bin. The log and wrap files start from the project either way.
  fs::path output = s.outputFile.find('/') != std::string::npos ? startFolder / s.outputFile
                                                                 : project / s.outputFile;
  output = output.lexically_normal();

  GeneratorLog log;
  if (!log.open(findNoCase((project / s.logFile).lexically_normal()).string())) {
    err << "_fopen error of log file: " << std::strerror(errno) << "\n";
    return kEndedEarly;
  }
  std::string first;
  for (const std::string& a : argv) first += printable(a) + " ";
  log.line(first);
  if (s.excludeConsole && s.profiles) log.line("Warning:  sign mappings from the console config parameters are excluded");
  log.put("Current working directory: %s", display(startFolder));
  if (s.folder)
    log.put("Open directory: %s", display(project));
  else
    log.put("Open current working directory: %s", display(project));
  for (int i = 0; i < s.signCount(); ++i)
    if (s.signKinds[i] != kNoSign) log.put(signLine(s.signKinds[i]), i);

  Run run(s, log, project, output);
  bool complete = false;
  // This catches what readFiles() doesn't handle for a single file, such as growing the image
  // buffers.
  try {
    complete = run.go();
  } catch (const std::bad_alloc&) {
    log.line("Error: cannot allocate memory for driver messages");
  }
  return complete ? 0 : kEndedEarly;
}

}  // namespace dbgen
