/*
 * Turns the text of a session script into a list of typed commands or a list of errors. Each line
 * is split into tokens, its leading words are matched against a signature table, the argument
 * count and the ordering rules are checked, and the arguments are converted into the command's
 * payload. Parsing goes on after a bad line, so one pass gathers errors from the whole script, but
 * a single error empties the command list. Loading a file checks that it can be read and then
 * takes the same path as parsing text in memory.
 */
#include "app/SessionScript.h"

#include "platform/input/KeyNames.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

// [SECTION] Tokens: words, quoted strings and comments of one line
// [SECTION] Signatures: the arguments each command takes
// [SECTION] Arguments: conversion and checks, with the messages of each
// [SECTION] Script: lines into commands, and the ordering rules

namespace app {

namespace {

// -----------------------------------------------------------------------------------------------
// [SECTION] Tokens
// -----------------------------------------------------------------------------------------------

struct Token {
    // The characters after unquoting: surrounding quotes are gone and escapes are resolved, so
    // `"a\"b"` is stored as `a"b`.
    std::string text;
    // Tells `"#x"` from `#x` once the quotes have been stripped; looksLikeComment depends on it.
    bool quoted = false;
};

// A carriage return is not a blank here, which is why parseLine strips the one at the end of a
// line before tokenizing.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Splits a line into tokens. `#` starts a comment at the start of a line and, after a command,
// when a blank or the end of the line follows it: a `#` followed by a name is a tag path such as
// `#player/Label`, which the commands taking a PATH must accept.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    // On failure the function returns false with `error` set, and `tokens` may already hold the
    // words before the bad one. A blank or comment-only line returns true with no tokens.
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        // The order of the tests matters: `i + 1 == line.size()` has to come before `line[i + 1]`
        // is read. With no token yet, `#x` is a comment; after a command, `# x` is a comment but
        // `#x` becomes an argument.
        if (line[i] == '#' && (tokens.empty() || i + 1 == line.size() || isBlank(line[i + 1]))) {
            return true;
        }
        Token token;
        // Only a quote at the start of a token opens a string. This is the one way to write an
        // argument that is empty or contains blanks.
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash as the last character has nothing to escape. Leaving the loop
                    // with `closed` still false makes it report an unterminated string.
                    if (i == line.size()) {
                        break;
                    }
                    // Taking the escaped character here keeps `\"` from reaching the closing-quote
                    // test above. Sequences such as `\n` are refused rather than passed through.
                    const char escaped = line[i++];
                    if (escaped != '"' && escaped != '\\') {
                        error = std::string("unknown escape \\") + escaped +
                                R"( in a string (only \" and \\ are known))";
                        return false;
                    }
                    token.text += escaped;
                    continue;
                }
                token.text += c;
            }
            if (!closed) {
                error = "unterminated string, expected a closing \"";
                return false;
            }
            // Without this check `"a"b` would split into two arguments, `a` and `b`, although no
            // blank separates them.
            if (i < line.size() && !isBlank(line[i])) {
                error = "expected a space after the closing quote of " + quote(token.text) +
                        ", got '" + line[i] + "'";
                return false;
            }
        } else {
            const std::size_t start = i;
            while (i < line.size() && !isBlank(line[i])) {
                ++i;
            }
            token.text = std::string(line.substr(start, i - start));
            // Refuses words such as `say"hi"`, where the quote would otherwise become part of the
            // argument and a blank inside the quotes would split it.
            if (token.text.find('"') != std::string::npos) {
                error = "unexpected quote inside the word " + token.text +
                        " (quote the whole argument: \"...\")";
                return false;
            }
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// -----------------------------------------------------------------------------------------------
// [SECTION] Signatures
// -----------------------------------------------------------------------------------------------

constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

// One row of the command table. The two counts are inclusive bounds, and `usage` is printed when
// the count is outside them, as in "expects PATH DX [N], got 1 argument".
struct Signature {
    CommandKind kind;
    std::size_t minArgs;
    std::size_t maxArgs;
    std::string_view usage;
};

// Argument counts are those after the command's name; "expect text" counts as the name.
constexpr std::array<Signature, static_cast<std::size_t>(kLastCommandKind) + 1> kSignatures = {{
    {CommandKind::Wait, 1, 1, "S"},
    {CommandKind::Frames, 1, 1, "N"},
    {CommandKind::Click, 1, 1, "PATH"},
    {CommandKind::Press, 1, 1, "PATH"},
    {CommandKind::Release, 1, 1, "PATH"},
    {CommandKind::Leave, 1, 1, "PATH"},
    {CommandKind::Tap, 1, 1, "PATH"},
    {CommandKind::Drag, 2, 3, "PATH DX [N]"},
    {CommandKind::Key, 1, 1, "NAME"},
    {CommandKind::Send, 2, 3, "PATH METHOD [ARG]"},
    {CommandKind::Spawn, 1, 2, "TEMPLATE [PARENT]"},
    {CommandKind::Grant, 1, 1, "PERMISSION"},
    {CommandKind::Deny, 1, 1, "PERMISSION"},
    {CommandKind::Found, 1, 1, "TARGET"},
    {CommandKind::Lost, 1, 1, "TARGET"},
    {CommandKind::Language, 1, 1, "NAME"},
    {CommandKind::Args, 0, kAnyCount, "[WORD...]"},
    {CommandKind::ExpectActive, 1, 1, "PATH"},
    {CommandKind::ExpectInactive, 1, 1, "PATH"},
    {CommandKind::ExpectText, 2, 2, "PATH \"TEXT\""},
    {CommandKind::ExpectField, 4, 4, "PATH CLASS FIELD VALUE"},
    {CommandKind::ExpectLog, 1, 2, "[LEVEL] \"TEXT\""},
    {CommandKind::ExpectEvent, 2, 2, "CATEGORY \"ACTION\""},
    {CommandKind::ExpectSound, 2, 2, "PATH CLIP"},
    {CommandKind::ExpectSilent, 1, 1, "PATH"},
    {CommandKind::Screenshot, 1, 1, "FILE"},
    {CommandKind::ClickAt, 2, 2, "X Y"},
    {CommandKind::TapAt, 2, 2, "X Y"},
    {CommandKind::Clock, 1, 1, "\"YYYY-MM-DD HH:MM:SS\""},
    {CommandKind::ExpectEnabled, 2, 2, "PATH CLASS"},
    {CommandKind::ExpectDisabled, 2, 2, "PATH CLASS"},
    {CommandKind::ExpectChildren, 2, 2, "PATH N"},
    {CommandKind::DragAt, 3, 4, "X Y DX [N]"},
}};

// A missing signature would leave a value-initialised entry behind; listing them in the order of
// CommandKind lets the compiler find it.
constexpr bool signaturesInKindOrder() {
    // An entry left out of the middle shifts the later ones, so the kind at that index no longer
    // matches. One left out at the end leaves a value-initialised kind in the last slot, which
    // does not match its index either.
    for (std::size_t i = 0; i < kSignatures.size(); ++i) {
        if (kSignatures[i].kind != static_cast<CommandKind>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(signaturesInKindOrder(), "kSignatures must list one entry per CommandKind, in order");

// Expects the complete name, so for an expectation the caller joins both words first, as in
// `expect text`. Returns null for an unknown name; a returned pointer refers to the constant table
// and stays valid.
const Signature* findSignature(std::string_view name) {
    for (const Signature& signature : kSignatures) {
        if (commandName(signature.kind) == name) {
            return &signature;
        }
    }
    return nullptr;
}

constexpr std::string_view kExpectationKinds =
    "active, inactive, enabled, disabled, text, field, log, event, sound or silent";

// Picks the wording for the count error: 0 gives "no arguments", 1 gives "1 argument", 2 gives "2
// arguments".
std::string countText(std::size_t count) {
    if (count == 0) {
        return "no arguments";
    }
    return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

// -----------------------------------------------------------------------------------------------
// [SECTION] Arguments
// -----------------------------------------------------------------------------------------------

/// The longest wait a script may ask for: a day of game time is more than any session
/// needs, and a bound keeps a mistyped exponent from running for ever.
constexpr double kMaxWaitSeconds = 86400.0;

/// Converts the arguments of one command, collecting an error for each bad one so that a line
/// with two bad numbers reports both.
class ArgumentReader {
public:
    // Keeps a view and two references, so the command word, the arguments and the problem list
    // must outlive the reader. parseLine holds all three as locals declared before it.
    ArgumentReader(std::string_view command, const std::vector<Token>& args,
                   std::vector<std::string>& problems)
        : m_command(command), m_args(args), m_problems(problems) {}

    // Meant for optional arguments. The converting methods index `m_args` without a bounds check
    // and rely on the count having been checked against the signature first.
    bool has(std::size_t i) const { return i < m_args.size(); }

    /// A name, path or file: any text but the empty one.
    std::string name(std::size_t i, std::string_view what) {
        // After a failure the empty text is still returned. That holds for the other converters
        // too: each returns some usable value so that the remaining arguments get checked, and
        // failed() keeps the command out of the script.
        const std::string& text = m_args[i].text;
        if (text.empty()) {
            fail("a non-empty " + std::string(what), text);
        }
        return text;
    }

    // An absent argument gives nullopt without an error, while one written as `""` is present and
    // fails as an empty name.
    std::optional<std::string> optionalName(std::size_t i, std::string_view what) {
        if (!has(i)) {
            return std::nullopt;
        }
        return name(i, what);
    }

    /// Free text, possibly empty.
    std::string text(std::size_t i) const { return m_args[i].text; }

    // Accepts 0 to 86400 inclusive. Each way of failing has its own message, and the early returns
    // ensure that one argument yields one error.
    double seconds(std::size_t i) {
        const std::optional<double> value = parseNumber(m_args[i].text);
        if (!value) {
            fail("a number of seconds", m_args[i].text);
            return 0.0;
        }
        if (*value < 0.0) {
            fail("a non-negative number of seconds", m_args[i].text);
            return 0.0;
        }
        if (*value > kMaxWaitSeconds) {
            fail("at most 86400 seconds (one day of game time)", m_args[i].text);
            return 0.0;
        }
        return *value;
    }

    /// A whole number of at least 0; `expected` completes "expected ..." when it is not one.
    std::int64_t nonNegativeWhole(std::size_t i, const std::string& expected) {
        // `1.5`, `ten` and `-3` all end in the same message: the first two do not parse as whole
        // numbers, and the last parses but is below 0.
        const std::optional<std::int64_t> value = parseWhole(m_args[i].text);
        if (!value || *value < 0) {
            fail(expected, m_args[i].text);
            return 0;
        }
        return *value;
    }

    std::int64_t frameCount(std::size_t i) {
        return nonNegativeWhole(i, "a non-negative whole number of frames");
    }

    std::int64_t wholeCount(std::size_t i, std::string_view what) {
        return nonNegativeWhole(i, "a non-negative whole number for " + std::string(what));
    }

    // Zero is refused here, unlike in frameCount, so a movement is spread over at least one frame.
    // The fallback is 1 to stay within that range.
    std::int64_t positiveFrameCount(std::size_t i, std::string_view what) {
        const std::optional<std::int64_t> value = parseWhole(m_args[i].text);
        if (!value || *value < 1) {
            fail("a positive whole number of frames for " + std::string(what), m_args[i].text);
            return 1;
        }
        return *value;
    }

    // Takes either sign, which lets a drag distance such as `-120` point the other way.
    double number(std::size_t i, std::string_view what) {
        const std::optional<double> value = parseNumber(m_args[i].text);
        if (!value) {
            fail("a number for " + std::string(what), m_args[i].text);
            return 0.0;
        }
        return *value;
    }

    /// A screen coordinate in pixels: a non-negative number.
    double pixel(std::size_t i, std::string_view what) {
        const std::optional<double> value = parseNumber(m_args[i].text);
        if (!value || *value < 0.0) {
            fail("a non-negative number of pixels for " + std::string(what), m_args[i].text);
            return 0.0;
        }
        return *value;
    }

    /// One of the key names the app reads: a key it does not know would do nothing.
    std::string keyName(std::size_t i) {
        // The list of known keys is built only on failure and is joined from the same table family
        // the app reads, so the message needs no separate list to be kept up to date.
        const std::string& text = m_args[i].text;
        if (!rt::isKeyName(text)) {
            std::string known;
            for (std::string_view k : rt::kKeyNames) {
                known += (known.empty() ? "" : ", ") + std::string(k);
            }
            fail("a key the app reads (" + known + ")", text);
        }
        return text;
    }

    /// A local date and time written "YYYY-MM-DD HH:MM:SS", checked field by field.
    rt::LocalDateTime dateTime(std::size_t i) {
        const std::string& t = m_args[i].text;
        rt::LocalDateTime d;
        // Succeeds only when all `len` characters are digits. from_chars accepts a minus sign for
        // an int, so without the sign test `-5` in the two-character month field would be read as
        // minus five.
        auto field = [&t](std::size_t at, std::size_t len, int& out) {
            if (at + len > t.size()) {
                return false;
            }
            const auto [p, ec] = std::from_chars(t.data() + at, t.data() + at + len, out);
            return ec == std::errc() && p == t.data() + at + len && t[at] != '-' && t[at] != '+';
        };
        // The length test must stay first, because the short-circuit is what keeps the fixed
        // indexes up to `t[16]` within the string. The pattern is exactly 19 characters, so
        // `2024-1-5 9:00:00` fails for lack of zero padding.
        bool ok = t.size() == 19 && t[4] == '-' && t[7] == '-' && t[10] == ' ' && t[13] == ':' &&
                  t[16] == ':' && field(0, 4, d.year) && field(5, 2, d.month) &&
                  field(8, 2, d.day) && field(11, 2, d.hour) && field(14, 2, d.minute) &&
                  field(17, 2, d.second);
        if (ok) {
            // The calendar check catches days that a plain 1 to 31 range would let through:
            // 2023-02-29 is refused and 2024-02-29 is accepted. The casts to unsigned are reached
            // only when the fields parsed, and those are never negative.
            const std::chrono::year_month_day date{std::chrono::year{d.year},
                                                   std::chrono::month{unsigned(d.month)},
                                                   std::chrono::day{unsigned(d.day)}};
            ok = d.year >= 1970 && date.ok() && d.hour < 24 && d.minute < 60 && d.second < 60;
        }
        if (!ok) {
            fail("a local date and time \"YYYY-MM-DD HH:MM:SS\" from 1970 on", t);
        }
        // After a failure this may be partly filled in; the recorded failure keeps it from
        // reaching a command.
        return d;
    }

    // The Info it starts from only gives the function something to return when the word is not a
    // level; the failure is recorded in that case.
    rt::LogLevel logLevel(std::size_t i) {
        rt::LogLevel level = rt::LogLevel::Info;
        if (!rt::parseLogLevel(m_args[i].text, level)) {
            fail("a LEVEL of info, warning, error or exception", m_args[i].text);
        }
        return level;
    }

    // Stays true once any conversion has failed. parseLine reads it after the whole payload has
    // been built.
    bool failed() const { return m_failed; }

private:
    // The entire text must be consumed, so `3s` is refused while `1e3` gives 1000. from_chars also
    // accepts words such as `inf` and `nan`, which the finite test turns away; a NaN would
    // otherwise slip past the range comparisons in the callers.
    static std::optional<double> parseNumber(std::string_view text) {
        double value = 0.0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
            return std::nullopt;
        }
        return value;
    }

    // Stricter than parseNumber: `1e3` and `2.0` leave characters unread and are refused, and a
    // value too large for 64 bits is reported through `ec` instead of wrapping.
    static std::optional<std::int64_t> parseWhole(std::string_view text) {
        std::int64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc() || ptr != end) {
            return std::nullopt;
        }
        return value;
    }

    // Builds messages such as "language expects a non-empty NAME, got" followed by the quoted
    // text. The script name and line number are added later by ScriptParser::error.
    void fail(const std::string& expected, std::string_view got) {
        m_problems.push_back(std::string(m_command) + " expects " + expected + ", got " +
                             quote(got));
        m_failed = true;
    }

    std::string_view m_command;
    const std::vector<Token>& m_args;
    std::vector<std::string>& m_problems;
    bool m_failed = false;
};

using Command = SessionCommand;

// The argument count must already fit the signature of `kind`. The braces in each return evaluate
// their calls from left to right, so errors come out in argument order; with parentheses that
// order would not be guaranteed.
Command::Payload buildPayload(CommandKind kind, ArgumentReader& a, const std::vector<Token>& args) {
    switch (kind) {
    case CommandKind::Wait:
        return Command::Wait{a.seconds(0)};
    case CommandKind::Frames:
        return Command::Frames{a.frameCount(0)};
    case CommandKind::Click:
        return Command::Click{a.name(0, "PATH")};
    case CommandKind::Press:
        return Command::Press{a.name(0, "PATH")};
    case CommandKind::Release:
        return Command::Release{a.name(0, "PATH")};
    case CommandKind::Leave:
        return Command::Leave{a.name(0, "PATH")};
    case CommandKind::Tap:
        return Command::Tap{a.name(0, "PATH")};
    case CommandKind::Drag: {
        // The trailing 1 is the frame count used when N is left out.
        Command::Drag drag{a.name(0, "PATH"), a.number(1, "DX"), 1};
        if (a.has(2)) {
            drag.frames = a.positiveFrameCount(2, "N");
        }
        return drag;
    }
    case CommandKind::Key:
        return Command::Key{a.keyName(0)};
    case CommandKind::Send: {
        // A missing ARG stays nullopt, which differs from `""`, an argument that is present but
        // empty. This is why text() is used here and not name().
        Command::Send send{a.name(0, "PATH"), a.name(1, "METHOD"), std::nullopt};
        if (a.has(2)) {
            send.argument = a.text(2);
        }
        return send;
    }
    case CommandKind::Spawn:
        return Command::Spawn{a.name(0, "TEMPLATE"), a.optionalName(1, "PARENT")};
    case CommandKind::Grant:
        return Command::Grant{a.name(0, "PERMISSION")};
    case CommandKind::Deny:
        return Command::Deny{a.name(0, "PERMISSION")};
    case CommandKind::Found:
        return Command::Found{a.name(0, "TARGET")};
    case CommandKind::Lost:
        return Command::Lost{a.name(0, "TARGET")};
    case CommandKind::Language:
        return Command::Language{a.name(0, "NAME")};
    // Copies each word unchecked, so empty words are kept and zero words are valid. It needs the
    // whole token list because the count has no upper limit.
    case CommandKind::Args: {
        Command::Args result;
        for (const Token& token : args) {
            result.words.push_back(token.text);
        }
        return result;
    }
    case CommandKind::ExpectActive:
        return Command::ExpectActive{a.name(0, "PATH")};
    case CommandKind::ExpectInactive:
        return Command::ExpectInactive{a.name(0, "PATH")};
    case CommandKind::ExpectText:
        return Command::ExpectText{a.name(0, "PATH"), a.text(1)};
    // VALUE is read as free text, so a script can expect a field to be empty; the three names
    // before it cannot be.
    case CommandKind::ExpectField:
        return Command::ExpectField{a.name(0, "PATH"), a.name(1, "CLASS"), a.name(2, "FIELD"),
                                    a.text(3)};
    case CommandKind::ExpectLog:
        // LEVEL is the optional argument although it comes first, so the count decides what
        // argument 0 means. A lone `warning` is therefore the text to look for, not a level.
        if (a.has(1)) {
            return Command::ExpectLog{a.logLevel(0), a.text(1)};
        }
        return Command::ExpectLog{std::nullopt, a.text(0)};
    case CommandKind::ExpectEvent:
        return Command::ExpectEvent{a.name(0, "CATEGORY"), a.text(1)};
    case CommandKind::ExpectSound:
        return Command::ExpectSound{a.name(0, "PATH"), a.name(1, "CLIP")};
    case CommandKind::ExpectSilent:
        return Command::ExpectSilent{a.name(0, "PATH")};
    case CommandKind::Screenshot:
        return Command::Screenshot{a.name(0, "FILE")};
    case CommandKind::ClickAt:
        return Command::ClickAt{a.pixel(0, "X"), a.pixel(1, "Y")};
    case CommandKind::TapAt:
        return Command::TapAt{a.pixel(0, "X"), a.pixel(1, "Y")};
    case CommandKind::DragAt: {
        // The starting point must not be negative, but DX may be.
        Command::DragAt drag{a.pixel(0, "X"), a.pixel(1, "Y"), a.number(2, "DX"), 1};
        if (a.has(3)) {
            drag.frames = a.positiveFrameCount(3, "N");
        }
        return drag;
    }
    case CommandKind::Clock:
        return Command::Clock{a.dateTime(0)};
    case CommandKind::ExpectEnabled:
        return Command::ExpectEnabled{a.name(0, "PATH"), a.name(1, "CLASS")};
    case CommandKind::ExpectDisabled:
        return Command::ExpectDisabled{a.name(0, "PATH"), a.name(1, "CLASS")};
    case CommandKind::ExpectChildren:
        return Command::ExpectChildren{a.name(0, "PATH"), a.wholeCount(1, "N")};
    }
    // Reached only for a value outside the listed kinds. Leaving out a `default` lets compilers
    // warn when a new kind has no case above.
    return Command::Frames{0};
}

// -----------------------------------------------------------------------------------------------
// [SECTION] Script
// -----------------------------------------------------------------------------------------------

struct ParsedLines {
    std::string name;
    std::vector<SessionCommand> commands;
    std::vector<std::string> errors;
};

/// Reads lines into commands and keeps what the ordering rules need across lines.
class ScriptParser {
public:
    explicit ScriptParser(std::string name) : m_name(std::move(name)) {}

    // Handles one line, numbered from 1. It either appends one command, records one or more
    // errors, or does nothing for a blank or comment line.
    void parseLine(int line, std::string_view text) {
        // Files with CRLF endings are split at the line feed only, so the carriage return is still
        // here. Left in place it would stick to the last word and make an otherwise correct name
        // unknown.
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        std::vector<Token> tokens;
        std::string problem;
        if (!tokenize(text, tokens, problem)) {
            error(line, problem);
            return;
        }
        if (tokens.empty()) {
            return;
        }

        // A copy, because an expectation appends its second word to it while the messages below
        // still need the separate tokens.
        std::string commandWord = tokens[0].text;
        std::size_t firstArg = 1;
        if (commandWord == "expect") {
            if (tokens.size() < 2) {
                error(line, "expect needs what to expect: " + std::string(kExpectationKinds));
                return;
            }
            // `expect text PATH "hi"` becomes the name `expect text`, and the arguments start at
            // token 2, leaving the two that the signature counts.
            commandWord += ' ' + tokens[1].text;
            firstArg = 2;
        }
        const Signature* signature = findSignature(commandWord);
        if (signature == nullptr) {
            if (firstArg == 2) {
                error(line, "unknown expectation " + quote(tokens[1].text) + " (expected " +
                                std::string(kExpectationKinds) + ")");
            } else {
                error(line, "unknown command " + quote(tokens[0].text));
            }
            return;
        }

        const std::vector<Token> args(tokens.begin() + static_cast<std::ptrdiff_t>(firstArg),
                                      tokens.end());
        // Called before the count check so that an acting command with bad arguments is still
        // remembered as the first one, and so that a line breaking both rules reports both.
        const bool orderOk = checkOrder(line, signature->kind);
        if (args.size() < signature->minArgs || args.size() > signature->maxArgs) {
            std::string message = commandWord + " expects " + std::string(signature->usage) +
                                  ", got " + countText(args.size());
            // The size comparison must come first, as it guarantees that the index passed on
            // exists. For a command taking one argument, `PATH #note` has two, and the extra one
            // at index 1 triggers the hint.
            if (args.size() > signature->maxArgs && looksLikeComment(args, signature->maxArgs)) {
                message += " (a comment needs a blank after the #)";
            }
            error(line, message);
            return;
        }

        std::vector<std::string> problems;
        ArgumentReader reader(commandWord, args, problems);
        Command::Payload payload = buildPayload(signature->kind, reader, args);
        for (const std::string& p : problems) {
            error(line, p);
        }
        // Both conditions are needed: a failed reader means the payload holds fallback values, and
        // an ordering error has already been recorded against an otherwise good payload.
        if (!reader.failed() && orderOk) {
            m_commands.emplace_back(line, std::move(payload));
        }
    }

    // Callable only on an rvalue because it moves the parser's contents out. Dropping the commands
    // when there are errors ensures that nobody receives a script with some of its lines missing.
    ParsedLines finish() && {
        if (!m_errors.empty()) {
            m_commands.clear();
        }
        return {std::move(m_name), std::move(m_commands), std::move(m_errors)};
    }

private:
    // `language` and `args` reach the app before its first frame, so a later one could not mean
    // what it says; say so at its line instead of moving it silently.
    bool checkOrder(int line, CommandKind kind) {
        // Neither of these two kinds marks the start of the acting commands, so they may be mixed
        // freely with each other ahead of it. The check for a repeat applies to `language` alone.
        if (kind == CommandKind::Language || kind == CommandKind::Args) {
            const std::string_view name = commandName(kind);
            if (m_firstActingLine != 0) {
                error(line, std::string(name) +
                                " must come before the first command that runs frames or acts "
                                "(line " +
                                std::to_string(m_firstActingLine) + ": " +
                                std::string(commandName(m_firstActingKind)) + ")");
                return false;
            }
            if (kind == CommandKind::Language) {
                if (m_languageLine != 0) {
                    error(line, "language given twice (first at line " +
                                    std::to_string(m_languageLine) + ")");
                    return false;
                }
                m_languageLine = line;
            }
            return true;
        }
        // Only the first acting command is kept, since that is the line the error points to.
        // Commands that do not act leave it unset, so `language` may still follow them.
        if (commandActs(kind) && m_firstActingLine == 0) {
            m_firstActingLine = line;
            m_firstActingKind = kind;
        }
        return true;
    }

    static bool looksLikeComment(const std::vector<Token>& args, std::size_t from) {
        // Requires that `from` is a valid index. A quoted `"#x"` was clearly meant as an argument,
        // so it gets no hint about comments.
        return !args[from].quoted && !args[from].text.empty() && args[from].text[0] == '#';
    }

    void error(int line, const std::string& message) {
        m_errors.push_back(m_name + ":" + std::to_string(line) + ": " + message);
    }

    std::string m_name;
    std::vector<Command> m_commands;
    std::vector<std::string> m_errors;
    // Zero means that no acting command has been seen, which works because lines are counted from
    // 1. The kind below has meaning only when this is not zero.
    int m_firstActingLine = 0;
    CommandKind m_firstActingKind = CommandKind::Wait;
    // Line of the accepted `language`, or 0 if there has been none; the message about a second one
    // quotes it.
    int m_languageLine = 0;
};

} // namespace

SessionScript SessionScript::parse(std::string_view text, std::string name) {
    // Editors that save "UTF-8 with BOM" put the mark first; it is not part of line 1.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    ScriptParser parser(std::move(name));
    int line = 1;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        parser.parseLine(line, text.substr(start, stop - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
        ++line;
    }
    SessionScript script;
    ParsedLines contents = std::move(parser).finish();
    script.m_name = std::move(contents.name);
    script.m_commands = std::move(contents.commands);
    script.m_errors = std::move(contents.errors);
    return script;
}

SessionScript SessionScript::load(const std::filesystem::path& file) {
    // With an error code, is_directory returns false instead of throwing when the path does not
    // exist, and the failed open below then reports it.
    std::error_code error;
    // On some platforms a folder can be opened as a stream and yields no data, which would pass
    // for an empty script with no errors.
    if (std::filesystem::is_directory(file, error)) {
        SessionScript script;
        script.m_name = file.string();
        script.m_errors.push_back(script.m_name + ": is a folder, not a script file");
        return script;
    }
    // Binary mode keeps the bytes as they are on every platform, leaving line endings to the
    // parser.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SessionScript script;
        script.m_name = file.string();
        script.m_errors.push_back(script.m_name + ": cannot read the script file");
        return script;
    }
    std::ostringstream text;
    // An empty file makes this insertion set the fail bit on `text`, but str() still returns an
    // empty string, so the result is a script with no commands and no errors.
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

// Puts a newline between errors but none after the last; the result is empty when the script has
// no errors.
std::string SessionScript::errorText() const {
    std::string out;
    for (const std::string& e : m_errors) {
        if (!out.empty()) {
            out += '\n';
        }
        out += e;
    }
    return out;
}

} // namespace app
