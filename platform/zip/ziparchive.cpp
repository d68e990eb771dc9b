/*
 * Packs files into an archive by way of a temporary file: writeArchive creates it, gives libzip
 * one Source per entry, closes the archive and renames the file into place. The files' data is
 * read inside zip_close, when libzip sends commands to sourceCallback, so an unreadable file shows
 * up there and not when its entry is added. A failing Source keeps the error for libzip and notes
 * its path in the Run shared by all of them, from which the message is built. Once the temporary
 * file exists, each failure must return through failed(), which deletes it.
 */
#include "ziparchive.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace zipfile {

namespace fs = std::filesystem;

namespace {

// What a run remembers of its first failing file, for the result text.
struct Run {
  std::string failedFile;
};

// One entry's data, read from its file only while libzip writes it, so
// that no more than one file is open at a time however many entries there
// are.
struct Source {
  fs::path file;
  Run* run = nullptr;
  int fd = -1;
  zip_error_t error;

  Source(fs::path f, Run* r) : file(std::move(f)), run(r) { zip_error_init(&error); }
  ~Source() {
    if (fd >= 0) ::close(fd);
    zip_error_fini(&error);
  }

  // Returns -1, libzip's sign of failure, so the callback can return the result directly; a later
  // failure does not replace the first path.
  zip_int64_t fail(int zipError, int systemError) {
    zip_error_set(&error, zipError, systemError);
    if (run->failedFile.empty()) run->failedFile = file.string();
    return -1;
  }
};

zip_int64_t sourceCallback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* s = static_cast<Source*>(userdata);
  switch (command) {
    case ZIP_SOURCE_OPEN: {
      // O_NOFOLLOW: a link put in a file's place after the listing is
      // refused, not followed to whatever it names; O_NONBLOCK keeps a
      // fifo from hanging the open.
      int fd = ::open(s->file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) return s->fail(ZIP_ER_OPEN, errno);
      // Asks the open descriptor, not the path, so the file checked is the one that will be read.
      // A folder opens without error and is refused here.
      struct stat st {};
      const bool statted = ::fstat(fd, &st) == 0;
      if (!statted || !S_ISREG(st.st_mode)) {
        // Taken before close, which may change errno.
        const int e = statted ? EINVAL : errno;
        ::close(fd);
        return s->fail(ZIP_ER_OPEN, e);
      }
      s->fd = fd;
      return 0;
    }
    case ZIP_SOURCE_READ: {
      for (;;) {
        const ssize_t n = ::read(s->fd, data, length);
        if (n >= 0) return n;
        if (errno != EINTR) return s->fail(ZIP_ER_READ, errno);
      }
    }
    case ZIP_SOURCE_CLOSE:
      if (s->fd >= 0) ::close(s->fd);
      s->fd = -1;
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      struct stat info {};
      if (::lstat(s->file.c_str(), &info) != 0) return s->fail(ZIP_ER_OPEN, errno);
      if (!S_ISREG(info.st_mode)) return s->fail(ZIP_ER_OPEN, EINVAL);
      // Only fields marked in valid count. The size is not given, so libzip goes by the bytes it
      // reads.
      st->mtime = info.st_mtime;
      st->valid |= ZIP_STAT_MTIME;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&s->error, data, length);
    case ZIP_SOURCE_FREE:
      delete s;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      // Set without fail(), so that an unsupported command does not blame the file.
      zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

std::string describe(zip_error_t* error) { return zip_error_strerror(error); }

std::string describe(int code, int systemError) {
  zip_error_t e;
  zip_error_init(&e);
  zip_error_set(&e, code, systemError);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

// An archive without entries: only the end of central directory record.
// (libzip removes an archive that it closes empty.)
bool writeEmptyArchive(const fs::path& file) {
  static const unsigned char kEnd[22] = {'P', 'K', 5, 6};
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(kEnd, 1, sizeof kEnd, f) == sizeof kEnd;
  // fclose comes first so that it runs even after a failed write; its result counts because
  // buffered bytes may fail only there.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

std::string temporaryPrefix(const fs::path& archive) {
  std::string prefix = ".";
  prefix += archive.filename().string();
  prefix += ".part";
  return prefix;
}

Result writeArchive(const fs::path& archive, const std::vector<Entry>& entries) {
  const std::string name = archive.filename().string();
  // The temporary file must lie in the archive's own folder, as a rename cannot cross file
  // systems; a bare name such as a.zip means the current folder.
  const fs::path folder = archive.has_parent_path() ? archive.parent_path() : fs::path(".");
  std::string pattern = (folder / (temporaryPrefix(archive) + "XXXXXX")).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    return {ZIP_ER_TMPOPEN, "Cannot create a temporary file for " + name + ": " + describe(ZIP_ER_TMPOPEN, e)};
  }
  ::close(fd);
  const fs::path temp = pattern;
  auto failed = [&](Result r) {
    std::error_code ec;
    fs::remove(temp, ec);
    return r;
  };

  if (entries.empty()) {
    if (!writeEmptyArchive(temp))
      return failed({ZIP_ER_WRITE, "Cannot write " + name + ": " + describe(ZIP_ER_WRITE, errno)});
  } else {
    int openError = 0;
    // ZIP_TRUNCATE makes libzip start anew instead of reading the empty file just made as an
    // archive.
    zip_t* za = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    if (!za) return failed({openError, "Cannot create " + name + ": " + describe(openError, errno)});
    Run run;
    for (const Entry& entry : entries) {
      zip_source_t* source = zip_source_function(za, sourceCallback, new Source(entry.file, &run));
      if (!source) {
        // Built before zip_discard, because the error belongs to za.
        Result r{zip_error_code_zip(zip_get_error(za)), "Cannot add " + entry.name + ": " + describe(zip_get_error(za))};
        zip_discard(za);
        return failed(r);
      }
      // On success the archive owns the source; on failure it must still be freed here. A name
      // used twice fails at this call, since overwriting is not asked for.
      if (zip_file_add(za, entry.name.c_str(), source, ZIP_FL_ENC_GUESS) < 0) {
        Result r{zip_error_code_zip(zip_get_error(za)), "Cannot add " + entry.name + ": " + describe(zip_get_error(za))};
        zip_source_free(source);
        zip_discard(za);
        return failed(r);
      }
    }
    if (zip_close(za) != 0) {
      zip_error_t* error = zip_get_error(za);
      Result r{zip_error_code_zip(error), "Cannot write " + name + ": " + describe(error)};
      if (!run.failedFile.empty()) r.text += " (" + run.failedFile + ")";
      zip_discard(za);
      return failed(r);
    }
  }

  std::error_code ec;
  // Replaces an older archive in one step: others see the old file or the new one, not a part.
  fs::rename(temp, archive, ec);
  if (ec) return failed({ZIP_ER_RENAME, "Cannot put " + name + " in place: " + ec.message()});
  return {0, name + ": " + std::to_string(entries.size()) + " files packed."};
}

}  // namespace zipfile
