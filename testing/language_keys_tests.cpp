// Every language key that the programs pass to the language library must
// have an English text in data/language.ini: a missing one shows the bare key
// in a message box, and no box test can notice, since the tests compare with
// whatever the library returns for the same key.
//
// The check reads the source tree. It finds the calls of the library's key
// functions (langStr, langStrOLE, langStrF) and of every function that hands
// one of its own parameters on as a key (such as LANGUAGE::langStrInStr or a
// small "show this message" helper), and follows each key argument back to
// its string literals: through ternaries, conversions (QStringLiteral,
// fromLatin1, toAnsi, c_str ...), constants, local variables, functions that
// return a key, arrays of keys and the key column of tables of records.
// A key argument it cannot follow to literals (a key built at run time, a
// key function used as a value) fails the check too, with its place, so that
// no key goes unchecked unseen.
#include "langfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Tokens

struct Token {
  // Literals carry their own kind, so that a text such as "langStr" or "(" inside quotes is not
  // taken for an identifier or a bracket; SourceFile::is and ident rely on this.
  enum Kind { Ident, String, Number, Char, Punct } kind;
  std::string text;  // a string literal's content, without quotes
  int line;
};

bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Comments, #include and other directive lines vanish; a #define's body is
// kept as tokens between two ';' so that a key call inside a macro is seen
// (and, its argument being a macro parameter, reported).
std::vector<Token> tokenize(const std::string& src) {
  // Each turn of the loop either skips something (white space, a comment, a directive) or takes
  // what starts at i as a token. The branches stand in order: comments before punctuation, since
  // '/' alone is a token, and identifiers before quotes, since a prefix such as u8 belongs to its
  // string.
  std::vector<Token> out;
  size_t i = 0;
  int line = 1;
  // True until the first token of a line, so a '#' counts as a directive only with nothing but
  // white space or comments before it.
  bool lineStart = true;
  const size_t n = src.size();
  auto push = [&](Token::Kind k, std::string t) { out.push_back({k, std::move(t), line}); };
  while (i < n) {
    char c = src[i];
    if (c == '\n') {
      ++line;
      ++i;
      lineStart = true;
      continue;
    }
    if (c == '\\' && i + 1 < n && src[i + 1] == '\n') {
      i += 2;
      ++line;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && src[i + 1] == '/') {
      while (i < n && src[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && src[i + 1] == '*') {
      i += 2;
      while (i + 1 < n && !(src[i] == '*' && src[i + 1] == '/')) {
        if (src[i] == '\n') ++line;
        ++i;
      }
      i += 2;
      continue;
    }
    if (c == '#' && lineStart) {
      size_t j = i + 1;
      while (j < n && (src[j] == ' ' || src[j] == '\t')) ++j;
      size_t k = j;
      while (k < n && isIdentChar(src[k])) ++k;
      if (src.compare(j, k - j, "define") == 0) {
        push(Token::Punct, ";");
        i = k;
        // The body runs to the end of the line; continuations join lines.
        size_t end = i;
        while (end < n && src[end] != '\n') {
          if (src[end] == '\\' && end + 1 < n && src[end + 1] == '\n') ++end;
          ++end;
        }
        // The text from the macro's name on goes through this same function. #define MSG(k)
        // box(langStrOLE(k)) becomes ; MSG ( k ) box ( langStrOLE ( k ) ) ; and since no function
        // body stands around k and nothing declares it, the scan reports the call.
        std::vector<Token> body = tokenize(src.substr(i, end - i));
        for (Token& t : body) {
          t.line += line - 1;
          out.push_back(std::move(t));
        }
        for (size_t m = i; m < end; ++m)
          if (src[m] == '\n') ++line;
        push(Token::Punct, ";");
        i = end;
        continue;
      }
      while (i < n && src[i] != '\n') {
        if (src[i] == '\\' && i + 1 < n && src[i + 1] == '\n') {
          ++line;
          ++i;
        }
        ++i;
      }
      continue;
    }
    lineStart = false;
    if (isIdentStart(c)) {
      size_t j = i;
      while (j < n && isIdentChar(src[j])) ++j;
      std::string word = src.substr(i, j - i);
      const bool prefix = word == "u8" || word == "u" || word == "U" || word == "L";
      const bool rawPrefix = word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
      if (j < n && src[j] == '"' && (prefix || rawPrefix)) {
        i = j;
        if (rawPrefix) {
          // i stands on the opening quote here. For R"src(text)src" the delimiter looked for is
          // )src" so a bare quote or parenthesis inside the text does not end the string;
          // backslashes in it are kept as they are.
          size_t open = src.find('(', i);
          std::string delim = ")" + src.substr(i + 1, open - i - 1) + "\"";
          size_t close = src.find(delim, open);
          if (close == std::string::npos) close = n;
          std::string body = src.substr(open + 1, close - open - 1);
          push(Token::String, body);
          // The newlines of the text are counted after the push, so the token has the line on
          // which the string begins.
          line += int(std::count(body.begin(), body.end(), '\n'));
          i = std::min(n, close + delim.size());
          continue;
        }
        c = '"';
      } else {
        push(Token::Ident, word);
        i = j;
        continue;
      }
    }
    if (c == '"' || c == '\'') {
      const char quote = c;
      std::string text;
      ++i;
      while (i < n && src[i] != quote) {
        if (src[i] == '\\' && i + 1 < n) {
          char e = src[i + 1];
          text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
          i += 2;
          continue;
        }
        if (src[i] == '\n') break;
        text += src[i++];
      }
      ++i;
      if (quote == '\'') {
        push(Token::Char, text);
      } else if (!out.empty() && out.back().kind == Token::String) {
        out.back().text += text;  // adjacent literals are one string
      } else {
        push(Token::String, text);
      }
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(src[i + 1])))) {
      size_t j = i;
      while (j < n && (isIdentChar(src[j]) || src[j] == '.' || src[j] == '\'' ||
                       ((src[j] == '+' || src[j] == '-') && (src[j - 1] == 'e' || src[j - 1] == 'E'))))
        ++j;
      push(Token::Number, src.substr(i, j - i));
      i = j;
      continue;
    }
    // Only :: and -> are joined. Other operators come as single characters: == is two '=' tokens,
    // which declarationValue checks for, and >> is two '>', which suits the counting of template
    // brackets.
    if (i + 1 < n && ((c == ':' && src[i + 1] == ':') || (c == '-' && src[i + 1] == '>'))) {
      push(Token::Punct, src.substr(i, 2));
      i += 2;
      continue;
    }
    push(Token::Punct, std::string(1, c));
    ++i;
  }
  return out;
}

// ---------------------------------------------------------------------------
// Files: tokens, bracket pairs and function bodies

struct Function {
  std::string name;  // empty for a lambda
  size_t nameAt = 0;
  size_t paramsOpen = 0, paramsClose = 0;  // '(' and ')'; equal when none
  size_t bodyOpen = 0, bodyClose = 0;      // '{' and '}'
};

struct SourceFile {
  std::string path;
  std::vector<Token> toks;
  std::vector<size_t> match;  // partner of each bracket, else npos
  std::vector<Function> functions;

  // Past the end the answer is false, also for an index that wrapped below zero, so callers may
  // look ahead or back by a token without a bounds test. A literal's text does not match either:
  // the string "(" opens nothing.
  bool is(size_t i, const char* text) const { return i < toks.size() && toks[i].kind != Token::String && toks[i].kind != Token::Char && toks[i].text == text; }
  bool ident(size_t i) const { return i < toks.size() && toks[i].kind == Token::Ident; }
};

// An identifier before a name is read as its type, which makes the name a declaration, unless the
// identifier is one of these: QString langStr(...) declares, return langStr(...) calls.
const std::set<std::string> kKeywords = {
    "return", "co_return", "else", "case", "throw", "delete", "new", "if", "for", "while", "switch",
    "catch", "sizeof", "alignof", "decltype", "do", "using", "typedef", "goto", "operator", "not", "and", "or"};
const std::set<std::string> kControl = {"if", "for", "while", "switch", "catch", "sizeof", "alignof", "decltype",
                                        "noexcept", "requires", "static_assert", "alignas", "__attribute__"};
const std::set<std::string> kQualifiers = {"const", "noexcept", "override", "final", "mutable", "volatile", "&", "&&"};

// One stack serves the three kinds of bracket, which is enough for source that compiles. A closing
// bracket without an opening one is passed over, and an unclosed one keeps npos, which marks it as
// having no partner. '<' is not paired, as it may also mean less-than.
void pairBrackets(SourceFile& f) {
  const size_t n = f.toks.size();
  f.match.assign(n, std::string::npos);
  std::vector<size_t> stack;
  for (size_t i = 0; i < n; ++i) {
    const Token& t = f.toks[i];
    if (t.kind != Token::Punct) continue;
    if (t.text == "(" || t.text == "[" || t.text == "{") {
      stack.push_back(i);
    } else if (t.text == ")" || t.text == "]" || t.text == "}") {
      if (stack.empty()) continue;
      f.match[i] = stack.back();
      f.match[stack.back()] = i;
      stack.pop_back();
    }
  }
}

// A '{' opens a function body when ')' [qualifiers] [-> type] or a member
// initialiser list stands before it, or a lambda's ']'.
void findFunctions(SourceFile& f) {
  // From each '{' the loop looks back for what introduces it. A '{' after a plain name or '=' (a
  // namespace, a record, an initialiser) fails the tests below and is left out, so that
  // insideAnyFunction still counts the names in a namespace as outside functions.
  for (size_t b = 0; b < f.toks.size(); ++b) {
    if (!f.is(b, "{") || f.match[b] == std::string::npos || b == 0) continue;
    size_t j = b - 1;
    while (j > 0 && kQualifiers.count(f.toks[j].text) && f.toks[j].kind != Token::String) --j;
    // For void f() noexcept(true) { j stands on the ')' of the noexcept condition; the jump takes
    // it to the ')' of f().
    if (f.is(j, ")") && f.match[j] != std::string::npos && f.match[j] > 0 && f.is(f.match[j] - 1, "noexcept")) {
      j = f.match[j] - 2;
      while (j > 0 && kQualifiers.count(f.toks[j].text)) --j;
    }
    // Trailing return type: walk back over a type to its '->'.
    {
      size_t k = j;
      // For auto f(int n) -> std::string { the walk passes string, :: and std and stops at ->, and
      // j then moves to the ')' of the parameters. When it stops at anything else, j stays where
      // it was.
      while (k > 0 && (f.ident(k) || f.is(k, "::") || f.is(k, "<") || f.is(k, ">") || f.is(k, "*") ||
                       f.is(k, "&") || f.is(k, ",")))
        --k;
      if (f.is(k, "->") && k > 0) {
        j = k - 1;
        while (j > 0 && kQualifiers.count(f.toks[j].text)) --j;
      }
    }
    Function fn;
    fn.bodyOpen = b;
    fn.bodyClose = f.match[b];
    if (f.is(j, "]")) {  // [captures] { ... }
      fn.paramsOpen = fn.paramsClose = j;
      f.functions.push_back(fn);
      continue;
    }
    if (!f.is(j, ")") || f.match[j] == std::string::npos || f.match[j] == 0) continue;
    size_t open = f.match[j];
    size_t name = open - 1;
    // Member initialisers: a(x), b(y) { -- step back to the constructor.
    while (f.ident(name) && name > 0 && (f.is(name - 1, ",") || f.is(name - 1, ":"))) {
      // For C(int x) : a(x), b(y) { the steps lead from b to a by the comma and from a to C by the
      // colon; C has neither before it, so it is the name. After an access label, as in public:
      // C() { the colon has no ')' before it, and the loop stops at C.
      size_t prev = name - 2;
      if (!f.is(prev, ")") || f.match[prev] == std::string::npos || f.match[prev] == 0) break;
      open = f.match[prev];
      j = prev;
      name = open - 1;
    }
    if (f.is(name, "]")) {
      fn.paramsOpen = open;
      fn.paramsClose = j;
      f.functions.push_back(fn);
      continue;
    }
    if (!f.ident(name) || kControl.count(f.toks[name].text)) continue;
    fn.name = f.toks[name].text;
    fn.nameAt = name;
    fn.paramsOpen = open;
    fn.paramsClose = j;
    f.functions.push_back(fn);
  }
}

SourceFile parseSource(std::string path, const std::string& text) {
  SourceFile f;
  f.path = std::move(path);
  f.toks = tokenize(text);
  pairBrackets(f);
  findFunctions(f);
  return f;
}

// Splits [b, e) at the commas outside brackets.
std::vector<std::pair<size_t, size_t>> splitTopLevel(const SourceFile& f, size_t b, size_t e) {
  // Parts are half-open ranges of tokens: a, f(b, c) gives two, as the jump to the partner bracket
  // passes the inner comma. An empty range gives no parts; a trailing comma gives an empty last
  // part, which itemsOf skips.
  std::vector<std::pair<size_t, size_t>> parts;
  size_t start = b;
  for (size_t i = b; i < e; ++i) {
    if ((f.is(i, "(") || f.is(i, "[") || f.is(i, "{")) && f.match[i] != std::string::npos) {
      i = f.match[i];
    } else if (f.is(i, ",")) {
      parts.push_back({start, i});
      start = i + 1;
    }
  }
  if (start < e || !parts.empty()) parts.push_back({start, e});
  return parts;
}

std::string textOf(const SourceFile& f, size_t b, size_t e) {
  std::string s;
  for (size_t i = b; i < e && i < f.toks.size(); ++i) {
    if (!s.empty()) s += ' ';
    s += f.toks[i].kind == Token::String ? "\"" + f.toks[i].text + "\"" : f.toks[i].text;
  }
  return s;
}

// ---------------------------------------------------------------------------
// Following a key argument back to its literals

struct TableRef {
  size_t file;
  size_t initOpen;         // the '{' of the initialiser
  std::string elementType;  // record type, or empty
  size_t inlineStruct = std::string::npos;  // '{' of a record type defined in place
  bool operator<(const TableRef& o) const { return std::tie(file, initOpen) < std::tie(o.file, o.initOpen); }
};

// What an expression may stand for: keys, a table (array) or one of its
// elements, or a parameter of the function it stands in.
struct Value {
  std::set<std::string> keys;
  std::set<TableRef> tables;
  // Which row an index picks is not followed, so an element stands for every row of its table.
  std::set<TableRef> elements;
  std::set<size_t> params;  // parameter index of the enclosing function
  std::vector<std::string> problems;

  // A union: alternatives such as both arms of a ternary or several assignments all count, and a
  // problem in one of them stays a problem of the whole.
  void add(const Value& v) {
    keys.insert(v.keys.begin(), v.keys.end());
    tables.insert(v.tables.begin(), v.tables.end());
    elements.insert(v.elements.begin(), v.elements.end());
    params.insert(v.params.begin(), v.params.end());
    problems.insert(problems.end(), v.problems.begin(), v.problems.end());
  }
};

// Conversions that hand on the same text. As a function, one of these stands for its first
// argument; as a member call, for the object it is called on:
// QString::fromLatin1("x").toStdString().c_str() is still "x".
const std::set<std::string> kPassThrough = {
    "QStringLiteral", "QLatin1String", "QLatin1StringView", "QString", "QByteArray", "QByteArrayLiteral",
    "fromLatin1",     "fromUtf8",      "fromLocal8Bit",     "fromStdString", "fromUtf16", "toAnsi",
    "fromAnsi",       "string",        "string_view",       "c_str",   "data",     "constData",
    "toStdString",    "toLatin1",      "toUtf8",            "toLocal8Bit", "static_cast", "const_cast"};

class KeyScanner {
 public:
  // The number is the position of the key argument, from 0: langStrF takes a buffer and its size
  // first, so its key is argument 2. Functions are known by bare name, so a member or a function
  // of any namespace with that name counts too.
  explicit KeyScanner(std::vector<SourceFile> files) : files_(std::move(files)) {
    keyFunctions_ = {{"langStr", {0}}, {"langStrOLE", {0}}, {"langStrF", {2}}};
  }

  // Repeats until a pass finds no new key function. When visitSite sees langStrInStr(key, p) hand
  // its key to langStrOLE, langStrInStr joins keyFunctions_, and its callers, perhaps in files
  // already passed, are visited in the next pass. The loop ends because done_ lets each argument
  // of each site be visited once and there are finitely many.
  void run() {
    bool changed = true;
    while (changed) {
      changed = false;
      for (size_t fi = 0; fi < files_.size(); ++fi) {
        const SourceFile& f = files_[fi];
        for (size_t i = 0; i < f.toks.size(); ++i) {
          if (!f.ident(i)) continue;
          auto kf = keyFunctions_.find(f.toks[i].text);
          if (kf == keyFunctions_.end()) continue;
          // A copy, as visitSite may add an index to this very set, for instance when a key
          // function calls itself; the new index is then taken up in the next pass.
          for (size_t argIndex : std::set<size_t>(kf->second)) {
            if (!done_.insert({fi, i, argIndex}).second) continue;
            changed |= visitSite(fi, i, argIndex);
          }
        }
      }
    }
  }

  const std::map<std::string, std::set<std::string>>& keys() const { return keys_; }
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::string where(size_t fi, size_t i) const {
    return files_[fi].path + ":" + std::to_string(files_[fi].toks[i].line);
  }

  // Returns true when it made a new function a key function.
  bool visitSite(size_t fi, size_t at, size_t argIndex) {
    // First the uses that are no calls are sorted out, then the argument is evaluated and its keys
    // recorded; a key that is a parameter of the enclosing function makes that function a key
    // function itself.
    const SourceFile& f = files_[fi];
    // Skip over a qualification (LANGUAGE::, ::) to what stands before it.
    size_t before = at;
    while (before > 0 && f.is(before - 1, "::")) {
      before -= 1;
      if (before > 0 && f.ident(before - 1)) before -= 1;
    }
    const bool hasBefore = before > 0;
    const size_t prev = before - 1;
    if (hasBefore && f.is(prev, "using")) return false;
    // A name without a call, such as std::transform(b, e, out, langStrOLE), gets its keys where
    // the scan cannot see them, so it is reported.
    if (!f.is(at + 1, "(")) {
      problems_.push_back(where(fi, at) + ": " + f.toks[at].text + " used as a value; its keys cannot be followed");
      return false;
    }
    for (const Function& fn : f.functions)
      if (!fn.name.empty() && fn.nameAt == at) return false;  // its definition
    // QString langStr(...) and const char* langStr(...) have a type before the name; return
    // langStr(...) has a keyword there and stays a call.
    if (hasBefore && ((f.ident(prev) && !kKeywords.count(f.toks[prev].text)) ||
                      ((f.is(prev, "*") || f.is(prev, "&")) && prev > 0 && f.ident(prev - 1) &&
                       !kKeywords.count(f.toks[prev - 1].text))))
      return false;  // a declaration
    const size_t open = at + 1, close = f.match[open];
    if (close == std::string::npos) return false;
    auto args = splitTopLevel(f, open + 1, close);
    if (argIndex >= args.size()) {
      problems_.push_back(where(fi, at) + ": " + f.toks[at].text + " without its key argument");
      return false;
    }
    Value v = eval(fi, args[argIndex].first, args[argIndex].second, 0);
    finish(fi, at, args[argIndex].first, args[argIndex].second, v);
    bool changed = false;
    if (!v.params.empty()) {
      // The function is looked up at the call itself. When the innermost scope there is a lambda,
      // the result is null and the key is reported, even if it is a captured parameter of the
      // function around it, since a lambda has no name to find its callers by.
      const Function* fn = namedFunctionAt(fi, at);
      for (size_t p : v.params) {
        if (!fn) {
          problems_.push_back(where(fi, at) + ": the key is a parameter of a lambda");
          continue;
        }
        if (keyFunctions_[fn->name].insert(p).second) changed = true;
      }
    }
    return changed;
  }

  void finish(size_t fi, size_t at, size_t b, size_t e, Value& v) {
    // An element that reached this point is used as the key itself, as in langStr(kStateKeys[s]),
    // so each whole row of its table is a possible key. The set is moved out first because the
    // rows are added to the same v.
    const std::set<TableRef> elements = std::move(v.elements);
    v.elements.clear();
    for (const TableRef& t : elements) v.add(itemsOf(t, std::string()));
    for (const std::string& k : v.keys) keys_[k].insert(where(fi, at));
    if (!v.tables.empty()) v.problems.push_back("a whole table");
    for (const std::string& p : v.problems)
      problems_.push_back(where(fi, at) + ": key \"" + textOf(files_[fi], b, e) + "\": " + p);
    // langStr(nullptr) ends here: eval accepts nullptr silently, because it may be one arm of a
    // ternary, but alone it gives nothing to check.
    if (v.keys.empty() && v.params.empty() && v.problems.empty())
      problems_.push_back(where(fi, at) + ": key \"" + textOf(files_[fi], b, e) + "\" gives no key");
  }

  // Innermost function or lambda around token i, then the ones around it.
  std::vector<const Function*> scopesAt(size_t fi, size_t i) const {
    std::vector<const Function*> scopes;
    for (const Function& fn : files_[fi].functions)
      if (fn.bodyOpen < i && i < fn.bodyClose) scopes.push_back(&fn);
    // Of nested bodies the inner one opens later, so descending bodyOpen puts the innermost first.
    std::sort(scopes.begin(), scopes.end(),
              [](const Function* a, const Function* b) { return a->bodyOpen > b->bodyOpen; });
    return scopes;
  }

  const Function* namedFunctionAt(size_t fi, size_t i) const {
    std::vector<const Function*> scopes = scopesAt(fi, i);
    return scopes.empty() || scopes.front()->name.empty() ? nullptr : scopes.front();
  }

  // Gives up on v: only its problems and this one stay.
  static Value failed(const Value& v, std::string problem) {
    // Keys gathered so far are dropped on purpose: "thefont" + QString::number(n) must not leave
    // thefont behind as if it were a key.
    Value out;
    out.problems = v.problems;
    out.problems.push_back(std::move(problem));
    return out;
  }

  // Evaluates the tokens [b, e) of file fi in this order: a ternary at the top level, then a
  // leading & or *, then one primary (literal, call or name) with its postfix parts. What fits
  // none of these becomes a problem, not an empty result.
  Value eval(size_t fi, size_t b, size_t e, int depth) {
    const SourceFile& f = files_[fi];
    Value v;
    // Ends circular definitions: key = key; or a function that returns its own call would
    // otherwise be followed without end.
    if (depth > 24) {
      v.problems.push_back("followed too deep");
      return v;
    }
    // Only a pair around the whole expression is taken off: (a) becomes a, while in (a) + (b) the
    // first '(' closes before the end and stays.
    while (b < e && f.is(b, "(") && f.match[b] == e - 1) {
      ++b;
      --e;
    }
    if (b >= e) {
      v.problems.push_back("empty");
      return v;
    }
    // cond ? a : b -- the key is a or b.
    for (size_t i = b; i < e; ++i) {
      if ((f.is(i, "(") || f.is(i, "[") || f.is(i, "{")) && f.match[i] != std::string::npos) {
        i = f.match[i];
        continue;
      }
      // The condition is ignored: it picks between keys but is none. For a ? b ? c : d : e, nest
      // is 1 at the first ':' and 0 at the second, so the arms are b ? c : d and e. A '::' is a
      // token of its own and cannot be mistaken for ':'.
      if (f.is(i, "?")) {
        int nest = 0;
        for (size_t j = i + 1; j < e; ++j) {
          if ((f.is(j, "(") || f.is(j, "[") || f.is(j, "{")) && f.match[j] != std::string::npos) {
            j = f.match[j];
          } else if (f.is(j, "?")) {
            ++nest;
          } else if (f.is(j, ":")) {
            if (nest-- == 0) {
              v.add(eval(fi, i + 1, j, depth + 1));
              v.add(eval(fi, j + 1, e, depth + 1));
              return v;
            }
          }
        }
        v.problems.push_back("a '?' without its ':'");
        return v;
      }
    }
    // Address and dereference make no difference here: &kErrors[code] stands for the element
    // kErrors[code], since the loop below treats . and -> alike.
    if (f.is(b, "&") || f.is(b, "*")) return eval(fi, b + 1, e, depth + 1);
    // No key but no problem either, so that cond ? key : nullptr passes; an argument with nothing
    // else is caught in finish.
    if (e - b == 1 && (f.is(b, "nullptr") || f.is(b, "NULL") || f.toks[b].kind == Token::Number)) return v;

    // primary, then postfix calls, subscripts and member accesses
    size_t i = b;
    const Token& first = f.toks[i];
    std::string name;
    size_t nameAt = i;
    if (first.kind == Token::String) {
      v.keys.insert(first.text);
      ++i;
    } else {
      if (f.is(i, "::")) ++i;
      while (f.ident(i) && f.is(i + 1, "::") && f.ident(i + 2)) i += 2;
      if (!f.ident(i)) {
        v.problems.push_back("not a name or a string");
        return v;
      }
      name = f.toks[i].text;
      nameAt = i;
      ++i;
      if ((name == "static_cast" || name == "const_cast") && f.is(i, "<")) {
        int level = 0;
        for (; i < e; ++i) {
          if (f.is(i, "<")) ++level;
          if (f.is(i, ">") && --level == 0) {
            ++i;
            break;
          }
        }
      }
      if (f.is(i, "(") && f.match[i] != std::string::npos && f.match[i] < e) {
        const size_t close = f.match[i];
        auto args = splitTopLevel(f, i + 1, close);
        if (kPassThrough.count(name)) {
          if (args.empty()) {
            v.problems.push_back(name + "() without an argument");
            return v;
          }
          v = eval(fi, args[0].first, args[0].second, depth + 1);
        } else {
          v = callResult(fi, nameAt, args, depth);
        }
        i = close + 1;
      } else {
        v = resolveName(fi, nameAt, depth);
      }
    }
    // Applies what follows the primary from left to right; kErrors[code].key goes from table to
    // element to the key column. An operator or any other leftover token means the text is built
    // at run time.
    while (i < e) {
      if (f.is(i, "[") && f.match[i] != std::string::npos && f.match[i] < e) {
        if (!v.keys.empty() || !v.elements.empty() || !v.params.empty())
          return failed(v, "an index into something not a table");
        Value next;
        next.elements = v.tables;
        next.problems = v.problems;
        v = next;
        i = f.match[i] + 1;
        continue;
      }
      if ((f.is(i, ".") || f.is(i, "->")) && f.ident(i + 1)) {
        const std::string member = f.toks[i + 1].text;
        if (f.is(i + 2, "(") && f.match[i + 2] != std::string::npos && f.match[i + 2] < e) {
          if (!kPassThrough.count(member)) return failed(v, "the result of ." + member + "()");
          i = f.match[i + 2] + 1;
          continue;
        }
        Value next;
        next.problems = v.problems;
        std::set<TableRef> rows = v.elements;
        rows.insert(v.tables.begin(), v.tables.end());  // p->field of a pointer to the first row
        for (const TableRef& t : rows) next.add(itemsOf(t, member));
        // What a caller passes is followed for keys, not for records, so a field of a parameter is
        // reported.
        if (!v.params.empty()) next.problems.push_back("a field of a parameter");
        if (rows.empty() && v.params.empty()) next.problems.push_back("field ." + member + " of something not a table");
        v = next;
        i += 2;
        continue;
      }
      return failed(v, "computed at run time (" + textOf(f, b, e) + ")");
    }
    return v;
  }

  // The values a call of `name` returns: its definitions' return statements.
  Value callResult(size_t fi, size_t nameAt, const std::vector<std::pair<size_t, size_t>>& args, int depth) {
    const std::string& name = files_[fi].toks[nameAt].text;
    Value v;
    // In langStr(langStr("x")) the outer argument is the library's text, so there is no key to
    // check.
    if (keyFunctions_.count(name)) {
      v.problems.push_back("the text of another key, not a key");
      return v;
    }
    bool found = false;
    for (size_t gi : searchOrder(fi)) {
      const SourceFile& g = files_[gi];
      for (const Function& fn : g.functions) {
        if (fn.name != name) continue;
        found = true;
        // Each return statement in the body counts, since which one is reached is not known. Its
        // expression runs to the ';' outside brackets, so a ';' inside a lambda does not cut it
        // short.
        for (size_t r = fn.bodyOpen + 1; r < fn.bodyClose; ++r) {
          if (!g.is(r, "return")) continue;
          size_t end = r + 1;
          while (end < fn.bodyClose && !g.is(end, ";")) {
            if ((g.is(end, "(") || g.is(end, "[") || g.is(end, "{")) && g.match[end] != std::string::npos)
              end = g.match[end];
            ++end;
          }
          Value rv = eval(gi, r + 1, end, depth + 1);
          // A function that returns its own parameter: the caller's argument.
          for (size_t p : rv.params) {
            if (p < args.size()) {
              rv.add(eval(fi, args[p].first, args[p].second, depth + 1));
            } else {
              rv.problems.push_back(name + " returns a parameter it was not given");
            }
          }
          rv.params.clear();
          v.add(rv);
          r = end;
        }
      }
      // Overloads in one file are all taken, and farther files are then left alone: a helper of
      // the same name elsewhere may be another function.
      if (found) break;  // the nearest definitions win
    }
    if (!found) v.problems.push_back("no definition of " + name + "() found");
    return v;
  }

  // This file first, then the files of its folder, then all others.
  std::vector<size_t> searchOrder(size_t fi) const {
    // A name is not bound by real C++ scoping, so nearness decides: several files may each have
    // their own kNames in an unnamed namespace, and the one in the same file is meant.
    std::vector<size_t> order{fi};
    const fs::path dir = fs::path(files_[fi].path).parent_path();
    for (size_t g = 0; g < files_.size(); ++g)
      if (g != fi && fs::path(files_[g].path).parent_path() == dir) order.push_back(g);
    for (size_t g = 0; g < files_.size(); ++g)
      if (std::find(order.begin(), order.end(), g) == order.end()) order.push_back(g);
    return order;
  }

  bool insideAnyFunction(size_t fi, size_t i) const {
    for (const Function& fn : files_[fi].functions)
      if (fn.bodyOpen < i && i < fn.bodyClose) return true;
    return false;
  }

  // The value that the declaration or assignment of the name at i gives,
  // when i is one.
  bool declarationValue(size_t fi, size_t i, int depth, Value& out) {
    const SourceFile& f = files_[fi];
    if (i == 0) return false;
    const size_t p = i - 1;
    // typed means that the token before the name can end a type: a word that is no keyword, *, &,
    // the > of a template, or the } of a record defined in place before an array. A plain
    // assignment has no type but starts a statement, as after ';' or the ')' of an if.
    const bool typed = (f.ident(p) && !kKeywords.count(f.toks[p].text)) || f.is(p, "*") || f.is(p, "&") ||
                       f.is(p, ">") || (f.is(p, "}") && f.is(i + 1, "["));
    const bool statementStart = f.is(p, ";") || f.is(p, "{") || f.is(p, "}") || f.is(p, ")") || f.is(p, "else");
    size_t n = i + 1;
    if (typed && f.is(n, "[")) {  // an array
      while (f.is(n, "[") && f.match[n] != std::string::npos) n = f.match[n] + 1;
      if (f.is(n, "=")) ++n;
      // extern const char* kKeys[]; has no items here, so it does not count as found and the
      // search goes on to the definition.
      if (!f.is(n, "{")) return false;
      TableRef t{fi, n, std::string(), std::string::npos};
      // Steps back over *, & and const to the element type: ErrorEntry kErrors[] gives ErrorEntry,
      // and struct Check {...} checks[] ends on the '}' whose partner opens the record.
      size_t k = p;
      while (k > 0 && (f.is(k, "*") || f.is(k, "&") || f.is(k, "const") || f.is(k, "constexpr"))) --k;
      if (f.is(k, "}") && f.match[k] != std::string::npos) {
        t.inlineStruct = f.match[k];
      } else if (f.ident(k)) {
        t.elementType = f.toks[k].text;
      }
      out.tables.insert(t);
      return true;
    }
    if (typed && f.is(p, ">") && (f.is(n, "=") || f.is(n, "{"))) {  // std::array<T, N> / std::vector<T>
      size_t open = n;
      if (f.is(open, "=")) ++open;
      size_t k = p;
      int level = 0;
      for (; k > 0; --k) {
        if (f.is(k, ">")) ++level;
        if (f.is(k, "<") && --level == 0) break;
      }
      if (f.is(open, "{") && k > 0 && f.ident(k - 1) &&
          (f.toks[k - 1].text == "array" || f.toks[k - 1].text == "vector" ||
           f.toks[k - 1].text == "initializer_list")) {
        size_t type = k + 1;
        while (f.is(type + 1, "::")) type += 2;
        TableRef t{fi, open, f.ident(type) ? f.toks[type].text : std::string(), std::string::npos};
        // std::array of records may wrap its rows in one more brace pair.
        if (f.is(open + 1, "{") && f.match[open + 1] + 1 == f.match[open]) t.initOpen = open + 1;
        out.tables.insert(t);
        return true;
      }
    }
    // == comes as two '=' tokens, hence the second test: a comparison is no assignment.
    if ((typed || statementStart) && f.is(n, "=") && !f.is(n + 1, "=")) {
      size_t end = n + 1;
      // The initialiser ends at the first ; , ) or } outside brackets: in const char* a = f(x, y),
      // *b the comma inside the call is passed over and the one after it ends the value.
      while (end < f.toks.size() && !f.is(end, ";") && !f.is(end, ",") && !f.is(end, ")") && !f.is(end, "}")) {
        if ((f.is(end, "(") || f.is(end, "[") || f.is(end, "{")) && f.match[end] != std::string::npos)
          end = f.match[end];
        ++end;
      }
      out.add(eval(fi, n + 1, end, depth + 1));
      return true;
    }
    // QString key("x") or key{"x"}. Outside functions this form is refused, since Type name(...)
    // there is usually the declaration of a function.
    if (typed && (f.is(n, "{") || f.is(n, "(")) && f.match[n] != std::string::npos && insideAnyFunction(fi, i)) {
      out.add(eval(fi, n + 1, f.match[n], depth + 1));
      return true;
    }
    if (typed && f.is(n, ":") && !f.is(n + 1, ":")) {  // for (T x : range)
      // Only the '(' of a for makes this a loop; a bit-field such as int x : 3 also has a type, a
      // name and a ':'.
      size_t k = p;
      while (k > 0 && !f.is(k, "(")) --k;
      if (k > 0 && f.is(k - 1, "for") && f.match[k] != std::string::npos) {
        Value range = eval(fi, n + 1, f.match[k], depth + 1);
        Value element;
        element.elements = range.tables;
        element.problems = range.problems;
        if (!range.keys.empty() || !range.elements.empty())
          element.problems.push_back("a loop over something not a table");
        if (!range.params.empty()) element.problems.push_back("a loop over a parameter");
        out.add(element);
        return true;
      }
    }
    return false;
  }

  // For each scope from the innermost out, locals are tried before parameters, and after the
  // scopes come declarations outside functions. The first place that knows the name decides, as an
  // inner name hides an outer one.
  Value resolveName(size_t fi, size_t at, int depth) {
    const SourceFile& f = files_[fi];
    const std::string& name = f.toks[at].text;
    Value v;
    // Locals and parameters, from the innermost scope out.
    for (const Function* fn : scopesAt(fi, at)) {
      bool found = false;
      // Only what stands before the use can set it. Branches are not told apart, so key = "a"; if
      // (c) key = "b"; gives both keys.
      for (size_t i = fn->bodyOpen + 1; i < at; ++i) {
        if (!f.ident(i) || f.toks[i].text != name) continue;
        if (i > 0 && (f.is(i - 1, ".") || f.is(i - 1, "->") || f.is(i - 1, "::"))) continue;
        found |= declarationValue(fi, i, depth, v);
      }
      if (found) return v;
      if (fn->paramsOpen != fn->paramsClose) {
        auto params = splitTopLevel(f, fn->paramsOpen + 1, fn->paramsClose);
        for (size_t p = 0; p < params.size(); ++p) {
          // The name is the last identifier before a default value: for const char* key = nullptr,
          // last moves to the '=' and the token before it is key.
          size_t last = params[p].second;
          for (size_t k = params[p].first; k < params[p].second; ++k)
            if (f.is(k, "=")) last = k;
          while (last > params[p].first && !f.ident(last - 1)) --last;
          if (last > params[p].first && f.toks[last - 1].text == name) {
            if (fn->name.empty()) {
              v.problems.push_back("a parameter of a lambda");
            } else {
              // Left open here: visitSite turns the index into a new key function, and the callers
              // then supply the literals.
              v.params.insert(p);
            }
            return v;
          }
        }
      }
    }
    // Names outside functions: this file, its folder, everywhere.
    for (size_t gi : searchOrder(fi)) {
      const SourceFile& g = files_[gi];
      bool found = false;
      for (size_t i = 0; i < g.toks.size(); ++i) {
        if (!g.ident(i) || g.toks[i].text != name || insideAnyFunction(gi, i)) continue;
        if (i > 0 && (g.is(i - 1, ".") || g.is(i - 1, "->"))) continue;
        found |= declarationValue(gi, i, depth, v);
      }
      if (found) return v;
    }
    v.problems.push_back("no declaration of " + name + " found");
    return v;
  }

  // The items of a table: each row whole, or each row's `field`.
  Value itemsOf(const TableRef& t, const std::string& field) {
    const SourceFile& f = files_[t.file];
    Value v;
    size_t column = 0;
    // With a field, the column is found by its name in the record type: ErrorEntry has format,
    // then key, so e->key reads item 1 of each row and {"Bad port %d.", "kvInvalidPort"} gives
    // kvInvalidPort.
    if (!field.empty()) {
      std::vector<std::string> fields = fieldsOf(t);
      auto it = std::find(fields.begin(), fields.end(), field);
      if (it == fields.end()) {
        v.problems.push_back("no field " + field + " in the rows of the table at " + f.path + ":" +
                             std::to_string(f.toks[t.initOpen].line));
        return v;
      }
      column = size_t(it - fields.begin());
    }
    for (auto [rb, re] : splitTopLevel(f, t.initOpen + 1, f.match[t.initOpen])) {
      if (rb >= re) continue;
      if (field.empty()) {
        v.add(eval(t.file, rb, re, 0));
        continue;
      }
      size_t open = rb;
      while (open < re && !f.is(open, "{")) ++open;  // Type{...} rows too
      if (open >= re || f.match[open] == std::string::npos) {
        v.problems.push_back("a row that is not a brace list: " + textOf(f, rb, re));
        continue;
      }
      auto items = splitTopLevel(f, open + 1, f.match[open]);
      bool designated = false;
      for (auto [ib, ie] : items) {
        // .key = "TFT" is matched by its name, so its value starts three tokens on, and the column
        // does not matter.
        if (f.is(ib, ".") && f.ident(ib + 1) && f.is(ib + 2, "=")) {
          designated = true;
          if (f.toks[ib + 1].text == field) v.add(eval(t.file, ib + 3, ie, 0));
        }
      }
      // A row shorter than the column leaves the field at its default, and so adds no key.
      if (!designated && column < items.size()) v.add(eval(t.file, items[column].first, items[column].second, 0));
    }
    return v;
  }

  // The data members of a table's record type, in order.
  std::vector<std::string> fieldsOf(const TableRef& t) {
    if (t.inlineStruct != std::string::npos) return membersOf(files_[t.file], t.inlineStruct);
    if (t.elementType.empty()) return {};
    for (size_t gi : searchOrder(t.file)) {
      const SourceFile& g = files_[gi];
      for (size_t i = 1; i + 1 < g.toks.size(); ++i) {
        // The '{' must follow the record's name directly. An empty list, when no such record is
        // found, makes itemsOf report the field as missing.
        if ((g.is(i - 1, "struct") || g.is(i - 1, "class")) && g.ident(i) && g.toks[i].text == t.elementType &&
            g.is(i + 1, "{"))
          return membersOf(g, i + 1);
      }
    }
    return {};
  }

  static std::vector<std::string> membersOf(const SourceFile& f, size_t open) {
    std::vector<std::string> names;
    const size_t close = f.match[open];
    size_t start = open + 1;
    // start marks the beginning of the present declaration, which ends at ';' or at the record's
    // '}'. For struct Check { int value, lo, hi; const char* key; } the list is value, lo, hi,
    // key, so key is column 3, where {v, 0, 4, "thefont1@"} has its string.
    for (size_t i = open + 1; i <= close; ++i) {
      if (f.is(i, "{") && f.match[i] != std::string::npos) {
        // A member function's body, or a nested type: the declaration ends here.
        size_t k = i - 1;
        while (k > start && kQualifiers.count(f.toks[k].text)) --k;
        // A ')' before the '{', perhaps with const or noexcept between, means a function body; int
        // n{3} has a name there and is a default value.
        bool body = f.is(k, ")");
        bool nested = false;
        for (size_t m = start; m < i; ++m)
          if (f.is(m, "struct") || f.is(m, "class") || f.is(m, "enum") || f.is(m, "union")) nested = true;
        if (body || nested) {
          i = f.match[i];
          if (f.is(i + 1, ";")) ++i;
          start = i + 1;
          continue;
        }
        i = f.match[i];  // a default value {..}
        continue;
      }
      if (f.is(i, "(") && f.match[i] != std::string::npos) {
        i = f.match[i];
        continue;
      }
      if (f.is(i, ":") && i > start && (f.is(i - 1, "public") || f.is(i - 1, "private") || f.is(i - 1, "protected"))) {
        start = i + 1;
        continue;
      }
      if (!(f.is(i, ";") || i == close)) continue;
      // One declaration [start, i): skip functions, aliases and statics.
      bool skip = false;
      // A function declared without a body shows by its '('. Such entries take no place in a row's
      // initialiser, so counting one would shift the columns after it.
      for (size_t m = start; m < i; ++m) {
        if (f.is(m, "(") || f.is(m, "using") || f.is(m, "static") || f.is(m, "friend") || f.is(m, "typedef") ||
            f.is(m, "enum"))
          skip = true;
      }
      if (!skip) {
        for (auto [db, de] : splitTopLevel(f, start, i)) {
          // Cuts off a default value, array bounds or a bit-field's width, so that the name is the
          // last identifier left: int shape[3] gives shape.
          size_t end = de;
          for (size_t m = db; m < de; ++m) {
            if (f.is(m, "=") || f.is(m, "[") || f.is(m, "{") || f.is(m, ":")) {
              end = m;
              break;
            }
          }
          if (end > db && f.ident(end - 1)) names.push_back(f.toks[end - 1].text);
        }
      }
      start = i + 1;
    }
    return names;
  }

  // Unchanged after construction: the file and token indexes kept everywhere, and the Function
  // pointers that scopesAt returns, depend on that.
  std::vector<SourceFile> files_;
  std::map<std::string, std::set<size_t>> keyFunctions_;
  // File, token and argument position of each visited site, which also keeps its problems from
  // being reported again in a later pass.
  std::set<std::tuple<size_t, size_t, size_t>> done_;
  std::map<std::string, std::set<std::string>> keys_;  // key -> where it is used
  std::vector<std::string> problems_;
};

struct Scan {
  std::map<std::string, std::set<std::string>> keys;
  std::vector<std::string> problems;
};

Scan scanSources(const std::vector<std::pair<std::string, std::string>>& sources) {
  std::vector<SourceFile> files;
  // The paths are more than labels: searchOrder goes by their folders.
  for (const auto& [path, text] : sources) files.push_back(parseSource(path, text));
  KeyScanner scanner(std::move(files));
  scanner.run();
  return {scanner.keys(), scanner.problems()};
}

std::set<std::string> keysOf(const Scan& scan) {
  std::set<std::string> keys;
  for (const auto& [key, uses] : scan.keys) keys.insert(key);
  return keys;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "  " + l + "\n";
  return s;
}

// ---------------------------------------------------------------------------
// The scanner on small sources

struct ScanCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> sources;
  std::set<std::string> keys;
};

TEST(LanguageKeyScan, FollowsKeysToTheirLiterals) {
  const ScanCase cases[] = {
      {"literals, conversions and ternaries",
       {{"a/x.cpp", R"src(
          void f(bool avl) {
            box(LANGUAGE::langStrOLE(avl ? "nostops" : "routefiledne"));
            box(langStrInStr(QStringLiteral("charsmax"), n));   // no key function yet: ignored
            box(::langStrOLE(QString::fromLatin1("youmay").toStdString().c_str()));
            langStrF(buf, sizeof buf, "kvFileError", "%s", name);
            langStr("two" "parts");
          })src"}},
       {"nostops", "routefiledne", "youmay", "kvFileError", "twoparts"}},
      {"a helper that passes its parameter on, and its callers",
       {{"a/lang.cpp", R"src(
          QString langStrOLE(const QString& key) { return langStrOLE(basic::toAnsi(key).c_str()); }
          QString langStrInStr(const QString& key, const QString& p) {
            QString text = langStrOLE(key);
            return text;
          })src"},
        {"b/user.cpp", R"src(
          namespace { void warn(const char* why, const char* key) { msgBox(langStrOLE(key)); } }
          void g() {
            warn("not a key", "toomanypages");
            msg(langStrInStr(QStringLiteral("thefont6@"), name));
          })src"}},
       {"toomanypages", "thefont6@"}},
      {"arrays, a function that returns an element, a constant in a header",
       {{"comms/texts.cpp", R"src(
          namespace { constexpr const char* kStateKeys[] = {"kvSsIdle", "kvSsReady", nullptr}; }
          const char* stateKey(int s) {
            if (s < 0) return nullptr;
            return kStateKeys[s];
          })src"},
        {"comms/errors.h", R"src(inline constexpr const char* kInvalidErrorKey = "kvInvalidError";)src"},
        {"comms/use.cpp", R"src(
          void h(int s) {
            copy(out, langStr(stateKey(s)));
            copy(out, langStr(kInvalidErrorKey));
            const char* key = valid(s) ? fileKey(s) : nullptr;
            copy(out, langStr(key));
          }
          const char* fileKey(int t) { static const char* names[] = {"kvFileTypePlain"}; return names[t]; })src"}},
       {"kvSsIdle", "kvSsReady", "kvInvalidError", "kvFileTypePlain"}},
      {"the key column of tables of records",
       {{"comms/errors.h", R"src(
          struct ErrorEntry {
            ErrorEntry() = default;
            int shape() const { return 1; }
            const char* format;
            const char* key;   // second: the column is found by name
          };)src"},
        {"comms/errors.cpp", R"src(
          namespace { constexpr ErrorEntry kErrors[] = {{"Bad port %d.", "kvInvalidPort"}, {"No.", "kvNoError"}}; }
          const ErrorEntry* errorEntry(int code) { return code < 0 ? nullptr : &kErrors[code]; }
          void text(int code) {
            const ErrorEntry* e = errorEntry(code);
            langStrF(out, size, e->key, e->format, code);
          })src"},
        {"editor/kinds.cpp", R"src(
          struct SignKind { const char* key; int tech; };
          constexpr SignKind kSignKinds[] = {{"notfitted", -1}, SignKind{"flipdot", 0}, {.key = "TFT", .tech = 3}};
          void fill(Combo* c) { for (const SignKind& k : kSignKinds) c->addItem(LANGUAGE::langStrOLE(k.key)); }
          void parse() {
            struct Check { int value, lo, hi; const char* key; } checks[] = {{v, 0, 4, "thefont1@"}, {w, 4, 32, "thefont2@"}};
            for (const Check& c : checks) msg(langStrOLE(QString::fromLatin1(c.key)));
          })src"}},
       {"kvInvalidPort", "kvNoError", "notfitted", "flipdot", "TFT", "thefont1@", "thefont2@"}},
      {"comments, strings and declarations are not calls",
       {{"a/decl.h", R"src(
          // langStrOLE("commented") is no call
          /* nor langStr("this") */
          QString langStrOLE(const char* key);
          using LANGUAGE::langStrOLE;
          const char* s = "langStrOLE(\"quoted\")";
          void f() { box(langStrOLE("real")); })src"}},
       {"real"}},
  };
  for (const ScanCase& c : cases) {
    Scan scan = scanSources(c.sources);
    EXPECT_EQ(keysOf(scan), c.keys) << c.what;
    EXPECT_TRUE(scan.problems.empty()) << c.what << ":\n" << joined(scan.problems);
  }
}

// A key that cannot be followed to literals must not pass unseen.
TEST(LanguageKeyScan, ReportsKeysItCannotFollow) {
  // In order: a key joined from pieces, the result of a member function, a key function passed as
  // a value, a lambda's parameter, a name without a declaration, a function without a definition,
  // and a macro's parameter.
  const char* cases[] = {
      R"src(void f(int n) { box(langStrOLE("thefont" + QString::number(n) + "@")); })src",
      R"src(void f(const Item& it) { box(langStrOLE(it.name())); })src",
      R"src(void f() { std::transform(b, e, out, LANGUAGE::langStrOLE); })src",
      R"src(void f() { auto show = [](const char* k) { box(langStrOLE(k)); }; show("x"); })src",
      R"src(void f() { box(langStrOLE(undeclared)); })src",
      R"src(void f() { box(langStrOLE(lookUp(3))); })src",
      R"src(#define MSG(k) box(langStrOLE(k))
         void f() { MSG("hidden"); })src",
  };
  for (const char* source : cases) {
    Scan scan = scanSources({{"a/f.cpp", source}});
    EXPECT_FALSE(scan.problems.empty()) << source;
    EXPECT_TRUE(keysOf(scan).empty()) << source;  // no part of a built key passes for a key
    for (const std::string& p : scan.problems) EXPECT_NE(p.find("a/f.cpp:"), std::string::npos) << p;
  }
}

// ---------------------------------------------------------------------------
// The programs' keys against the shipped language file

bool skippedFolder(const fs::path& relative) {
  for (const fs::path& part : relative) {
    // rfind(text, 0) looks at position 0 alone, so it asks whether the name starts with text:
    // build and build-debug are both left out.
    const std::string s = part.string();
    // Tests and fuzz drivers use keys of their own; the library defines the
    // key functions and has no keys.
    if (s.rfind("build", 0) == 0 || s.rfind(".", 0) == 0 || s == "tests" || s == "testing" || s == "fuzz")
      return true;
  }
  return relative.generic_string().rfind("platform/langlib", 0) == 0;
}

std::vector<std::pair<std::string, std::string>> programSources(const fs::path& root) {
  std::vector<std::pair<std::string, std::string>> sources;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    if (it->is_directory()) {
      // Keeps the iterator from going down into the folder; continue alone would only pass over
      // the folder's own entry.
      if (skippedFolder(relative)) it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc" && ext != ".cxx" && ext != ".c") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    sources.push_back({relative.generic_string(), text.str()});
  }
  // Directory order is unspecified. Sorting gives the same file order everywhere, which decides
  // the order of messages and, among equally near files, which definition is taken.
  std::sort(sources.begin(), sources.end());
  return sources;
}

TEST(LanguageKeys, EveryKeyTheProgramsUseHasAnEnglishText) {
  const fs::path root = TIBRO_SOURCE_DIR;
  std::ifstream ini(root / "data" / "language.ini", std::ios::binary);
  ASSERT_TRUE(ini) << (root / "data" / "language.ini");
  const corvanelang::LanguageFile file = corvanelang::parseLanguageFile(ini);
  ASSERT_TRUE(file.count(44)) << "language.ini has no [44] section";
  const corvanelang::LanguageTexts& english = file.at(44);

  const Scan scan = scanSources(programSources(root));
  // Without this, a wrong root or a filter that drops too much would leave no keys, and the check
  // for missing texts would pass with nothing checked.
  ASSERT_FALSE(scan.keys.empty()) << "no key calls found under " << root;
  EXPECT_TRUE(scan.problems.empty()) << "Key arguments that cannot be followed to their keys; pass the key as a "
                                        "literal, a constant or a table of literals:\n"
                                     << joined(scan.problems);

  std::vector<std::string> missing;
  for (const auto& [key, uses] : scan.keys) {
    if (english.find(key, true)) continue;
    std::string line = "\"" + key + "\" (";
    // The first use comes right after the '(' and gets no comma: "kvNoError" (a.cpp:3, b.cpp:9).
    for (const std::string& use : uses) line += (line.back() == '(' ? "" : ", ") + use;
    missing.push_back(line + ")");
  }
  EXPECT_TRUE(missing.empty()) << "Keys without an English text in data/language.ini:\n" << joined(missing);
}

}  // namespace
