/*
 * Matches command-line words against a tree of command specs in one pass from left to right,
 * stopping at the first error. A stack holds one level per command entered; the deepest level
 * handles the next word and stores parsed values in its own Matches. Once the words run out, each
 * level is validated, since missing and conflicting arguments can be judged only then. Help
 * requests travel as errors too, so they end the pass before validation.
 */
#include "cli/args/parser.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/text.h"
#include "cli/args/help.h"

namespace planner::cli {
namespace {

// Blank lines separate the parts; an empty tip or a null usage leaves its part out.
std::string render_error(std::string_view message, std::string_view tip, const std::string* usage) {
  std::string out = "error: ";
  out += message;
  if (!tip.empty()) {
    out += "\n\n  tip: ";
    out += tip;
  }
  if (usage != nullptr) out += "\n\n" + *usage;
  out += "\n\nFor more information, try '--help'.\n";
  return out;
}

std::string quoted_list(std::string_view heading, const std::vector<std::string_view>& names) {
  std::string out = "\n  [" + std::string(heading) + ": ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += names[i];
  }
  return out + "]";
}

// A lone "-" counts as a value, while "--" and negative numbers such as "-5" count as flags.
bool looks_like_flag(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

// Edit distance, to suggest a name the user probably meant.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  // One row of the distance table is enough: before pass i, row[j] is the distance between the
  // first i - 1 characters of a and the first j of b. For "dat" and "date" the last cell is 1.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] is the diagonal for the next column, so it is saved before being
      // overwritten.
      const std::size_t above = row[j];
      // The candidates are dropping a[i - 1], inserting b[j - 1], and keeping or replacing the
      // character.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The first name within two edits wins, not the closest, so list order matters. Names of one or
// two characters are skipped, as every word that short is within two edits of them.
std::optional<std::string_view> similar_name(std::string_view typed, const std::vector<std::string_view>& names) {
  for (std::string_view name : names)
    if (name.size() > 2 && edit_distance(typed, name) <= 2) return name;
  return std::nullopt;
}

// State of one command entered on the line. It owns neither the spec nor the Matches, which must
// both outlive it.
struct Level {
  const CommandSpec* command;
  CommandPath path;
  Matches* matches;
  std::vector<const ArgSpec*> given;  // in command-line order
  std::size_t next_positional = 0;
  std::size_t argument_count = 0;  // words after the command's name other than "--"
};

// Serves a single run: the first level points into line_, and run moves line_ out at the end.
// Copying or moving a Matcher would leave that pointer aimed at the old object.
class Matcher {
 public:
  Matcher(const CommandSpec& root, std::string_view program_name) {
    levels_.push_back(Level{&root, {program_name}, &line_.root, {}, 0, 0});
  }

  Result<MatchedLine, ParseError> run(std::span<const std::string> args) {
    bool after_dashdash = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& arg = args[i];
      // Values are checked where they are stored: a value with a list of possible values
      // is refused as not one of them, whatever its bytes.
      if (after_dashdash) {
        // After "--" even words like "--json" are positionals, and the hint to use "--" would be
        // pointless.
        PLANNER_TRY(positional(arg, false));
      } else if (arg == "--") {
        after_dashdash = true;
      } else if (arg.starts_with("--")) {
        const std::size_t equals = arg.find('=');
        // For "--date=x" the equals sign is at 6, so the name is the 6 - 2 = 4 characters from
        // position 2.
        const std::string_view name =
            std::string_view(arg).substr(2, equals == std::string::npos ? arg.npos : equals - 2);
        if (!is_valid_utf8(name)) return invalid_utf8();
        std::optional<std::string_view> attached;
        if (equals != std::string::npos) attached = std::string_view(arg).substr(equals + 1);
        // The index goes by reference because an option may also consume the next word as its
        // value.
        PLANNER_TRY(long_argument(name, attached, args, i));
      } else if (!is_valid_utf8(arg) && (looks_like_flag(arg) || !level().command->subcommands.empty())) {
        return invalid_utf8();
      } else if (looks_like_flag(arg)) {
        // This is the only short option; a cluster such as "-hx" is an unknown argument.
        if (arg == "-h") return help(false);
        return unknown_argument(arg);
      } else if (!level().command->subcommands.empty()) {
        // At a level with subcommands a plain word must name one, so positionals there are
        // reachable only after "--".
        PLANNER_TRY(subcommand(arg));
      } else {
        PLANNER_TRY(positional(arg, true));
      }
    }
    // The deepest level goes first, so its errors are reported ahead of its parents'.
    for (auto it = levels_.rbegin(); it != levels_.rend(); ++it) PLANNER_TRY(validate(*it));
    return std::move(line_);
  }

 private:
  Level& level() { return levels_.back(); }

  std::string usage(const Level& at) const { return usage_line(*at.command, at.path); }

  // The helpers below give their error ready to return from a Result or Status.
  Err<ParseError> failure(ParseErrorKind kind, std::string_view message, bool with_usage, std::string_view tip = {}) {
    // The usage is that of the deepest command entered so far.
    const std::string text = usage(level());
    return err(ParseError{kind, render_error(message, tip, with_usage ? &text : nullptr)});
  }

  Err<ParseError> invalid_utf8() {
    return failure(ParseErrorKind::invalid_utf8, "invalid UTF-8 was detected in one or more arguments", true);
  }

  Err<ParseError> help(bool long_form) {
    // Position matters: "--help task" gives the root's page, "task --help" the page of task.
    return err(ParseError{ParseErrorKind::help_request, help_text(*level().command, level().path, long_form)});
  }

  // `may_hint`: whether to suggest "--" for a word that looks like a flag.
  // `word` is the whole argument when it differs from what is shown (a name with "=value").
  Err<ParseError> unknown_argument(std::string_view shown, std::string_view tip = {}, bool may_hint = true,
                                   std::string_view word = {}) {
    // For "--dat=x" the message shows "--dat", but the hint must quote the whole word.
    if (word.empty()) word = shown;
    std::string advice(tip);
    const bool takes_positional = std::any_of(level().command->args.begin(), level().command->args.end(),
                                              [](const ArgSpec& arg) { return arg.is_positional(); });
    // A similar name takes precedence over the hint, which is useful only if some positional could
    // take the word.
    if (advice.empty() && may_hint && looks_like_flag(word) && takes_positional)
      advice = "to pass '" + std::string(word) + "' as a value, use '-- " + std::string(word) + "'";
    return failure(ParseErrorKind::unknown_argument, "unexpected argument '" + std::string(shown) + "' found", true,
                   advice);
  }

  Status<ParseError> long_argument(std::string_view name, std::optional<std::string_view> attached,
                                   std::span<const std::string> args, std::size_t& i) {
    // These two names are handled at every level before the spec is searched, so a spec option
    // with either name would not be reached.
    if (name == "help" || name == kJsonFlag) {
      if (attached && !is_valid_utf8(*attached)) return invalid_utf8();
      if (attached)
        return failure(ParseErrorKind::unexpected_value,
                       "unexpected value '" + std::string(*attached) + "' for '--" + std::string(name) +
                           "' found; no more were expected",
                       true);
      if (name == "help") return help(true);
      // The flag belongs to the whole line, so "--json" before and after a subcommand is a repeat.
      if (line_.json)
        return failure(ParseErrorKind::repeated_option, "the argument '--json' cannot be used multiple times", true);
      line_.json = true;
      // Counting it makes a command with only "--json" fail for its missing subcommand instead of
      // showing help.
      ++level().argument_count;
      return Unit{};
    }
    const ArgSpec* arg_spec = nullptr;
    std::vector<std::string_view> long_names{"help", kJsonFlag};
    for (const ArgSpec& arg : level().command->args) {
      if (arg.is_positional()) continue;
      long_names.push_back(arg.long_name);
      if (arg.long_name == name) arg_spec = &arg;
    }
    const std::string shown = "--" + std::string(name);
    if (arg_spec == nullptr) {
      // The name was checked by run, but an attached value was not, and the hint would quote it.
      if (!is_valid_utf8(args[i])) return invalid_utf8();
      std::string tip;
      if (auto near = similar_name(name, long_names)) tip = "a similar argument exists: '--" + std::string(*near) + "'";
      return unknown_argument(shown, tip, true, args[i]);
    }
    ++level().argument_count;
    // Comparing addresses works because the spec's vector is not changed during matching. A repeat
    // is reported before its value is looked for.
    if (std::find(level().given.begin(), level().given.end(), arg_spec) != level().given.end())
      return failure(ParseErrorKind::repeated_option,
                     "the argument '" + display_form(*arg_spec) + "' cannot be used multiple times", true);
    std::string_view value;
    if (attached) {
      value = *attached;
    } else {
      // A following word that looks like a flag is not taken, so a value such as "-5" must be
      // attached with "=".
      if (i + 1 >= args.size() || looks_like_flag(args[i + 1]))
        return failure(ParseErrorKind::missing_value,
                       "a value is required for '" + display_form(*arg_spec) + "' but none was supplied", false);
      // Moves run's own index, so the value is not read again as a separate word.
      ++i;
      value = args[i];
    }
    return store(*arg_spec, value);
  }

  Status<ParseError> subcommand(std::string_view word) {
    const CommandSpec* sub = level().command->find_subcommand(word);
    if (sub == nullptr) {
      std::vector<std::string_view> names;
      for (const CommandSpec& candidate : level().command->subcommands) names.push_back(candidate.name);
      std::string tip;
      if (auto near = similar_name(word, names)) tip = "a similar subcommand exists: '" + std::string(*near) + "'";
      return failure(ParseErrorKind::unknown_subcommand, "unrecognized subcommand '" + std::string(word) + "'", true,
                     tip);
    }
    ++level().argument_count;
    // Fetched before the push below, after which level() means the new command.
    Matches* parent = level().matches;
    // This is a view copied from the spec, so the text behind it must outlive the matches.
    parent->subcommand_name = sub->name;
    parent->subcommand = std::make_unique<Matches>();
    CommandPath path = level().path;
    path.push_back(sub->name);
    // The child Matches sits on the heap, owned by its parent, so this pointer holds when levels_
    // grows.
    levels_.push_back(Level{sub, std::move(path), parent->subcommand.get(), {}, 0, 0});
    return Unit{};
  }

  Status<ParseError> positional(std::string_view word, bool may_hint) {
    ++level().argument_count;
    std::size_t seen = 0;
    for (const ArgSpec& arg : level().command->args) {
      if (!arg.is_positional()) continue;
      // Counts positionals in spec order up to the next unfilled one: with two filled,
      // next_positional is 2 and the third takes the word. If none is left, the word is refused
      // below.
      if (seen++ == level().next_positional) {
        ++level().next_positional;
        return store(arg, word);
      }
    }
    if (!is_valid_utf8(word)) return invalid_utf8();
    return unknown_argument(word, {}, may_hint);
  }

  Status<ParseError> store(const ArgSpec& arg_spec, std::string_view raw) {
    if (!is_valid_utf8(raw)) return refuse_non_utf8(arg_spec, raw);
    level().given.push_back(&arg_spec);
    if (arg_spec.parser == nullptr) {
      // emplace would keep an older value, but repeated options are refused earlier and each
      // positional is filled once.
      level().matches->values.emplace(arg_spec.id, std::string(raw));
      return Unit{};
    }
    auto parsed = arg_spec.parser(raw);
    if (parsed.ok()) {
      // Stored in its parsed type; Matches::take finds nothing when asked for another type.
      level().matches->values.emplace(arg_spec.id, std::move(parsed).value());
      return Unit{};
    }
    return refuse(arg_spec, raw, parsed.error());
  }

  // A value of possible values is shown with replacement characters and refused as none
  // of them; any other value that is not UTF-8 is refused as such.
  Status<ParseError> refuse_non_utf8(const ArgSpec& arg_spec, std::string_view raw) {
    if (arg_spec.parser == nullptr) return invalid_utf8();
    const std::string shown = utf8_with_replacements(raw);
    auto parsed = arg_spec.parser(shown);
    // The parser ran only to learn whether it has a choice list, so even a success on the replaced
    // text is refused.
    if (parsed.ok() || parsed.error().possible_values.empty()) return invalid_utf8();
    return refuse(arg_spec, shown, parsed.error());
  }

  Status<ParseError> refuse(const ArgSpec& arg_spec, std::string_view raw, const ValueRefusal& refusal) {
    std::string message = "invalid value '" + std::string(raw) + "' for '" + display_form(arg_spec) + "'";
    if (!refusal.possible_values.empty()) {
      std::string tip;
      if (auto near = similar_name(raw, refusal.possible_values))
        tip = "a similar value exists: '" + std::string(*near) + "'";
      return failure(ParseErrorKind::invalid_value, message + quoted_list("possible values", refusal.possible_values),
                     false, tip);
    }
    return failure(ParseErrorKind::value_validation, message + ": " + refusal.message, false);
  }

  Status<ParseError> validate(const Level& at) {
    const CommandSpec& command = *at.command;
    // The level being checked may be a parent, so the usage comes from it and not from the deepest
    // level, as failure would have it.
    const std::string usage_text = usage(at);
    const auto fail = [&](ParseErrorKind kind, std::string_view message) {
      return err(ParseError{kind, render_error(message, {}, &usage_text)});
    };
    if (command.subcommand_required && at.matches->subcommand == nullptr) {
      // A bare command gets its help page, but not as a help_request, so callers treat it as an
      // error. A lone "--" is not counted and still leads here.
      if (at.argument_count == 0)
        return err(ParseError{ParseErrorKind::help_on_bare_command, help_text(command, at.path, false)});
      std::vector<std::string_view> names;
      for (const CommandSpec& sub : command.subcommands) names.push_back(sub.name);
      return fail(ParseErrorKind::missing_subcommand, "'" + join_path(at.path) +
                                                          "' requires a subcommand but one was not provided" +
                                                          quoted_list("subcommands", names));
    }
    // Conflicts come before requirements; the later argument is named first.
    for (std::size_t later = 0; later < at.given.size(); ++later)
      for (std::size_t earlier = 0; earlier < later; ++earlier)
        if (conflict(command, *at.given[later], *at.given[earlier]))
          return fail(ParseErrorKind::conflict, "the argument '" + display_form(*at.given[later]) +
                                                    "' cannot be used with '" + display_form(*at.given[earlier]) + "'");
    std::vector<std::string> missing;
    std::vector<std::string_view> missing_ids;
    const auto given = [&](std::string_view id) {
      return std::any_of(at.given.begin(), at.given.end(), [&](const ArgSpec* arg) { return arg->id == id; });
    };
    for (const ArgSpec& arg : command.args) {
      if (given(arg.id)) continue;
      // An absent argument is wanted if it is required itself or if a given one lists it in
      // requires_ids.
      const bool wanted = arg.required || std::any_of(at.given.begin(), at.given.end(), [&](const ArgSpec* other) {
                            return std::find(other->requires_ids.begin(), other->requires_ids.end(), arg.id) !=
                                   other->requires_ids.end();
                          });
      if (wanted) {
        missing.push_back(display_form(arg));
        missing_ids.push_back(arg.id);
      }
    }
    for (const ArgGroup& group : command.groups) {
      if (!group.required) continue;
      const bool satisfied = std::any_of(group.members.begin(), group.members.end(), given);
      // A group with a member already listed as missing is not listed again, so the same gap is
      // not reported twice.
      const bool listed = std::any_of(group.members.begin(), group.members.end(), [&](std::string_view id) {
        return std::find(missing_ids.begin(), missing_ids.end(), id) != missing_ids.end();
      });
      if (!satisfied && !listed) missing.push_back(display_group(command, group));
    }
    // All gaps go into one message, one per line, so the user can fix them together.
    if (!missing.empty()) {
      std::string message = "the following required arguments were not provided:";
      for (const std::string& line : missing) message += "\n  " + line;
      return fail(ParseErrorKind::missing_required, message);
    }
    return Unit{};
  }

  static bool conflict(const CommandSpec& command, const ArgSpec& a, const ArgSpec& b) {
    const auto names = [](const ArgSpec& x, const ArgSpec& y) {
      return std::find(x.conflicts_with.begin(), x.conflicts_with.end(), y.id) != x.conflicts_with.end();
    };
    // Either side may name the other, so a conflict needs declaring only once.
    if (names(a, b) || names(b, a)) return true;
    for (const ArgGroup& group : command.groups) {
      if (!group.exclusive) continue;
      const auto member = [&](std::string_view id) {
        return std::find(group.members.begin(), group.members.end(), id) != group.members.end();
      };
      // Repeats were refused earlier, so a and b are two different members of the group.
      if (member(a.id) && member(b.id)) return true;
    }
    return false;
  }

  // Root of the tree of results; the levels below write into it through pointers.
  MatchedLine line_;
  std::vector<Level> levels_;
};

}  // namespace

Result<MatchedLine, ParseError> match_command_line(const CommandSpec& root, std::string_view program_name,
                                                   std::span<const std::string> args) {
  // The specs must outlive this call, and the temporary Matcher lives until run has returned.
  return Matcher(root, program_name).run(args);
}

ParseError missing_match_error(const CommandSpec& root, std::string_view program_name, std::string message) {
  // The path holds only the program name, so the usage is the root's whichever subcommand was
  // matched.
  const std::string usage = usage_line(root, {program_name});
  return ParseError{ParseErrorKind::missing_required, render_error(message, {}, &usage)};
}

}  // namespace planner::cli
