/*
 * Turns the JSON text of an operator script into one list of actions per dialog, and refuses the
 * whole script at the first mistake. Parse reads the text twice: once into a document that holds
 * the values, once through PlaceFinder, which records where each entry and action stands, because
 * the document keeps no positions. ParseAction then checks each action against the kActionKinds
 * table and the dialog templates, and OperatorScript::Where joins its complaint to the recorded
 * place. The caller's script is replaced only after everything has passed.
 */
#include "operator/OperatorScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "platform/DialogOperator.h"
#include "platform/EscapedText.h"
#include "resources/DialogTemplate.h"

namespace pp {

namespace {

using nlohmann::json;
using resources::ControlKind;
using resources::ControlTemplate;

// Written out by hand for the error messages, not derived from kActionKinds, so a new action has
// to be added to both.
constexpr const char* kActionNames = "type, select, browse, create or cancel";

struct ActionKind {
  const char* name;
  ScriptAction::Kind kind;
  std::initializer_list<const char*> keys;  // besides "action"
};

// Each row lists the keys its action accepts, and ParseAction refuses others. The lists behind
// `keys` live as long as this table because it is initialized in place at namespace scope.
const ActionKind kActionKinds[] = {
    {"type", ScriptAction::Kind::kType, {"control", "text"}},
    {"select", ScriptAction::Kind::kSelect, {"control", "entry"}},
    {"browse", ScriptAction::Kind::kBrowse, {"control", "folder", "cancel"}},
    {"create", ScriptAction::Kind::kCreate, {}},
    {"cancel", ScriptAction::Kind::kCancel, {}},
};

// Why control `c` cannot take action `kind`; empty when it can.
std::string Unsuitable(const ControlTemplate& c, ScriptAction::Kind kind) {
  // The reasons are sentence ends: CheckControl puts the control's description in front.
  switch (kind) {
    case ScriptAction::Kind::kType:
      if (c.kind != ControlKind::kEdit) return "is not an edit";
      if (c.readOnly) return "is read-only";
      if (!c.visible) return "is hidden";
      return std::string();
    case ScriptAction::Kind::kSelect:
      if (c.kind != ControlKind::kDropDownList) return "is not a drop-down list";
      if (!c.visible) return "is hidden";
      return std::string();
    case ScriptAction::Kind::kBrowse:
      // Buttons 1 and 2 are refused although they are buttons.
      if ((c.kind != ControlKind::kButton && c.kind != ControlKind::kDefaultButton) || c.id == 1 || c.id == 2)
        return "is not a button that opens the folder browser";
      return std::string();
    default:
      return std::string();
  }
}

// Checks control `id` for `kind` in the dialog templates: fine when some
// template has it in a suitable form. Otherwise the reason, from the first
// template that has it.
std::string CheckControl(int32_t id, ScriptAction::Kind kind) {
  // A script entry is not tied to a template while it is read, so a control number used by several
  // dialogs passes if one of them suits. If none does, only the first reason is kept.
  std::string first;
  bool found = false;
  for (size_t i = 0; const resources::DialogTemplate* t = resources::DialogTemplateAt(i); ++i) {
    const ControlTemplate* c = resources::FindControl(*t, id);
    if (c == nullptr) continue;
    const std::string why = Unsuitable(*c, kind);
    if (why.empty()) return std::string();
    if (!found) first = std::string(DescribeControl(*c).GetString()) + " " + why;
    found = true;
  }
  if (found) return first;
  return "control " + std::to_string(id) + " is not a control of any dialog";
}

// Fills `*action` from one JSON value, or returns false with `*why` set. The checks run from
// general to specific: the shape, the action's name, its keys, then the control and the values.
// After a failure `*action` may be partly filled, and Parse drops it.
bool ParseAction(const json& item, ScriptAction* action, std::string* why) {
  if (!item.is_object()) {
    *why = "expected an object with an \"action\"";
    return false;
  }
  const auto name = item.find("action");
  if (name == item.end() || !name->is_string()) {
    *why = std::string("\"action\" must be one of ") + kActionNames;
    return false;
  }
  const ActionKind* kind = nullptr;
  for (const ActionKind& k : kActionKinds)
    if (name->get_ref<const std::string&>() == k.name) kind = &k;
  if (kind == nullptr) {
    *why = "unknown action \"" + EscapedText(name->get<std::string>()) + "\"; use " + kActionNames;
    return false;
  }
  // Keys are checked before values, so a misspelt key is named instead of being reported as a
  // missing one. For example, "control" in a create action ends here, since that row lists no
  // keys.
  for (const auto& [key, value] : item.items()) {
    bool known = key == "action";
    for (const char* k : kind->keys) known = known || key == k;
    if (!known) {
      *why = "unknown key \"" + EscapedText(key) + "\" for action " + kind->name;
      return false;
    }
  }
  action->kind = kind->kind;
  if (kind->kind == ScriptAction::Kind::kCreate || kind->kind == ScriptAction::Kind::kCancel) return true;

  // The range is tested on the 64-bit value before it is narrowed: 2147483648 is refused instead
  // of wrapping to a negative control number. A number written as 5.0 is not an integer to the
  // reader and is refused too.
  const auto control = item.find("control");
  if (control == item.end() || !control->is_number_integer() || control->get<int64_t>() < INT32_MIN ||
      control->get<int64_t>() > INT32_MAX) {
    *why = std::string("\"control\" must be a control number for action ") + kind->name;
    return false;
  }
  action->control = static_cast<int32_t>(control->get<int64_t>());
  *why = CheckControl(action->control, kind->kind);
  // An empty reason means that some dialog has the control in a suitable form.
  if (!why->empty()) return false;

  const ScriptAction::Kind k = kind->kind;
  // Create and cancel have already returned, so "folder" is left for browse alone.
  const char* textKey = k == ScriptAction::Kind::kType ? "text" : k == ScriptAction::Kind::kSelect ? "entry" : "folder";
  const auto text = item.find(textKey);
  if (k == ScriptAction::Kind::kBrowse) {
    const auto cancel = item.find("cancel");
    const bool hasCancel = cancel != item.end();
    // "cancel": false is refused as well: it would neither cancel the browser nor name a folder.
    const bool badCancel = hasCancel && !(cancel->is_boolean() && cancel->get<bool>());
    const bool badFolder =
        !hasCancel && (text == item.end() || !text->is_string() || text->get_ref<const std::string&>().empty());
    if ((hasCancel && text != item.end()) || badCancel || badFolder) {
      *why = "action browse takes either a \"folder\" (a non-empty text) or \"cancel\": true";
      return false;
    }
    // A cancelled browse returns here with no text, before `text`, which is then the end iterator,
    // could be read.
    action->cancelBrowser = hasCancel;
    if (hasCancel) return true;
  } else if (text == item.end() || !text->is_string()) {
    *why = std::string("\"") + textKey + "\" must be a text for action " + kind->name;
    return false;
  }
  // Each path to this point has checked that `text` exists and is a string, which get_ref needs.
  // An empty text is accepted for type and select; only browse demands a non-empty one.
  const std::string& value = text->get_ref<const std::string&>();
  action->text = CString(value.data(), static_cast<int32_t>(value.size()));
  return true;
}

// "LINE:COLUMN" of the byte at offset `at` of `text`, both counted from 1.
std::string LineColumn(const std::string& text, size_t at) {
  // An offset past the end is treated as the position just after the last byte.
  at = std::min(at, text.size());
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  // Columns count bytes, so a character of several UTF-8 bytes advances the column by more than
  // one. For the text "{", newline, "ab" and offset 3, the line starts at offset 2, which gives
  // "2:2".
  return std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
}

// A character iterator that leaves where it is in `*at`, so that the reader's
// events can tell where in the text they happen.
class TrackingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackingIterator(const char* p, const char** at) : m_p(p), m_at(at) {}
  reference operator*() const { return *m_p; }
  // The position is stored after the step, so `*at` points one past the character just read.
  // PlaceFinder::Here relies on this when it subtracts 1.
  TrackingIterator& operator++() {
    *m_at = ++m_p;
    return *this;
  }
  bool operator==(const TrackingIterator& other) const { return m_p == other.m_p; }
  bool operator!=(const TrackingIterator& other) const { return m_p != other.m_p; }

 private:
  const char* m_p;
  // Points to a variable outside the iterator, because the reader works on its own copies and they
  // must all report to the same place.
  const char** m_at;
};

// Finds where each entry of "dialogs" and each action in it begins: the
// reader has just read its "[" or "{" when it reports the start.
class PlaceFinder : public nlohmann::json_sax<json> {
 public:
  PlaceFinder(const std::string& text, const char* const* at) : m_text(text), m_at(at) {}

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Start(); }
  bool key(string_t& key) override {
    // Only keys of the outermost object switch the flag; a key "dialogs" deeper down leaves it
    // alone, and the next outer key turns it off again.
    if (m_depth == 1) m_inDialogs = key == "dialogs";
    return true;
  }
  bool end_object() override { return End(); }
  bool start_array(std::size_t) override { return Start(); }
  bool end_array() override { return End(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  // One list per entry: element 0 is the place of the entry itself, element i + 1 that of its
  // action i.
  std::vector<std::vector<std::string>> places;

 private:
  std::string Here() const { return LineColumn(m_text, static_cast<size_t>(*m_at - m_text.data()) - 1); }
  // A plain value where an entry or an action belongs is one too (a wrong
  // one); the reader has read past it, so its place is where it ends.
  bool Value() {
    const std::string end = LineColumn(m_text, static_cast<size_t>(*m_at - m_text.data()));
    if (m_inDialogs && m_depth == 2) places.push_back({end});
    if (m_inDialogs && m_depth == 3) places.back().push_back(end);
    return true;
  }
  bool Start() {
    // The depth is tested before it is raised, so it is that of the surrounding container: 2
    // inside the "dialogs" array, 3 inside an entry. In {"dialogs": [[{"action": "create"}]]} the
    // second "[" adds the entry at 1:14 and the "{" after it adds the action at 1:15.
    if (m_inDialogs && m_depth == 2) places.push_back({Here()});
    if (m_inDialogs && m_depth == 3) places.back().push_back(Here());
    ++m_depth;
    return true;
  }
  bool End() {
    --m_depth;
    return true;
  }

  const std::string& m_text;
  const char* const* m_at;
  int m_depth = 0;
  bool m_inDialogs = false;
};

std::vector<std::vector<std::string>> FindPlaces(const std::string& text) {
  // Both iterators and the finder share this one variable: the reader moves it on and the finder
  // reads it at each event.
  const char* at = text.data();
  PlaceFinder finder(text, &at);
  json::sax_parse(TrackingIterator(text.data(), &at), TrackingIterator(text.data() + text.size(), &at), &finder);
  return finder.places;
}

// The reader's message without its prefix "[json.exception...] parse error at
// line 3, column 17: ".
std::string ParseMessage(const std::string& what) {
  // The caller states the position itself through LineColumn. Only the first ": " is a cut, so
  // later colons in the message survive.
  const size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

// Takes indexes from 0 and prints them from 1. Entry 0, action 1 reads m_places[0][2] and ends in
// "entry 1, action 2"; when no place was recorded, the line and column are left out.
std::string OperatorScript::Where(size_t entry, size_t action) const {
  std::string place = EscapedText(m_file.GetString(), 200);
  if (entry < m_places.size() && action + 1 < m_places[entry].size()) place += ":" + m_places[entry][action + 1];
  return place + ": entry " + std::to_string(entry + 1) + ", action " + std::to_string(action + 1);
}

// On failure `*error` holds one message and `*script` keeps its former content, since the work is
// done on a local result.
bool OperatorScript::Parse(const std::string& text, const CString& file, OperatorScript* script, std::string* error) {
  OperatorScript result;
  result.m_file = file;
  const std::string name = EscapedText(file.GetString(), 200);
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& e) {
    *error = name + ":" + LineColumn(text, e.byte == 0 ? 0 : e.byte - 1) +
             ": not JSON: " + EscapedText(ParseMessage(e.what()), 200);
    return false;
  } catch (const json::exception& e) {
    *error = name + ": not JSON: " + EscapedText(ParseMessage(e.what()), 200);
    return false;
  }
  // Runs only once the text is known to be JSON, so the finder sees a complete document.
  result.m_places = FindPlaces(text);
  if (!document.is_object() || !document.contains("dialogs") || !document["dialogs"].is_array()) {
    *error = name + ": expected an object with a \"dialogs\" array";
    return false;
  }
  for (const auto& [key, value] : document.items()) {
    if (key != "dialogs") {
      *error = name + ": unknown key \"" + EscapedText(key) + "\"";
      return false;
    }
  }
  const json& dialogs = document["dialogs"];
  for (size_t entry = 0; entry < dialogs.size(); ++entry) {
    const json& actions = dialogs[entry];
    if (!actions.is_array()) {
      const std::string place = entry < result.m_places.size() ? ":" + result.m_places[entry].front() : "";
      *error = name + place + ": entry " + std::to_string(entry + 1) + ": expected an array of actions";
      return false;
    }
    std::vector<ScriptAction> parsed;
    for (size_t i = 0; i < actions.size(); ++i) {
      // Checked before the next action is parsed, so whatever follows "cancel" gets this message
      // even if it is malformed itself.
      if (!parsed.empty() && parsed.back().kind == ScriptAction::Kind::kCancel) {
        *error = result.Where(entry, i) + ": no action may follow \"cancel\", which ends the dialog";
        return false;
      }
      ScriptAction action;
      std::string why;
      if (!ParseAction(actions[i], &action, &why)) {
        *error = result.Where(entry, i) + ": " + why;
        return false;
      }
      parsed.push_back(std::move(action));
    }
    // An entry without actions is kept as an empty list, so the lists stay in step with the
    // entries of the script.
    result.m_dialogs.push_back(std::move(parsed));
  }
  *script = std::move(result);
  return true;
}

}  // namespace pp
