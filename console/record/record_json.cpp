/*
 * Writes JSON piece by piece into a RecordText and parses one JSON text into a tree of JsonValue.
 * The append functions return false when the text cannot take more, so callers chain them with &&
 * and stop at the first failure. Parsing goes through JsonReader, whose methods share one position
 * that moves forward over the text. A parse gives the whole value or nothing, and the lookups on
 * JsonValue then replace absent or wrongly typed members with the caller's default.
 */
#include "record_json.hpp"

#include <charconv>

namespace console {

bool AppendText(RecordText& text, std::string_view more) {
    return text.Append(more.data(), more.size());
}

// The longest value, the lowest long long, takes 20 characters, so the conversion cannot run out
// of room.
bool AppendJsonNumber(RecordText& text, long long value) {
    char digits[24];
    auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    return text.Append(digits, static_cast<std::size_t>(end - digits));
}

// Expects UTF-8 and passes bytes from 0x80 up through unchanged. The reserve covers the text and
// its two quotes; escapes may need more, which is why each later append is still checked.
bool AppendJsonString(RecordText& text, std::string_view utf8) {
    if (!text.Reserve(text.size() + utf8.size() + 2) || !text.Push('"')) return false;
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        bool ok = true;
        if (c == '"' || c == '\\') {
            char escaped[] = {'\\', c};
            ok = text.Append(escaped, 2);
        } else if (byte < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
            ok = text.Append(escaped, sizeof escaped);
        } else {
            ok = text.Push(c);
        }
        if (!ok) return false;
    }
    return text.Push('"');
}

bool AppendJsonField(RecordText& text, std::string_view name, long long value, bool comma) {
    return (!comma || text.Push(',')) && AppendJsonString(text, name) && text.Push(':') &&
           AppendJsonNumber(text, value);
}

// Names and items run in parallel, the name at one place belonging to the item at the same place.
// When a name occurs twice, the first one counts. The pointer leads into this value and lasts no
// longer than it.
const JsonValue* JsonValue::Member(std::string_view name) const {
    if (kind != Kind::object) return nullptr;
    for (std::size_t at = 0; at < names.size() && at < items.size(); ++at) {
        if (names[at] == name) return &items[at];
    }
    return nullptr;
}

long long JsonValue::NumberOr(std::string_view name, long long otherwise) const {
    const auto* value = Member(name);
    return value != nullptr && value->kind == Kind::number ? value->number : otherwise;
}

std::string JsonValue::TextOr(std::string_view name, std::string_view otherwise) const {
    const auto* value = Member(name);
    return value != nullptr && value->kind == Kind::string ? value->text : std::string(otherwise);
}

namespace {

// A reader of one line's JSON, by recursive descent; nesting is bounded, so that a hostile file
// cannot exhaust the stack.
class JsonReader {
  public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Anything but blanks after the value makes the whole text invalid.
    std::optional<JsonValue> Whole() {
        JsonValue value;
        if (!Value(value, 0)) return std::nullopt;
        Blanks();
        if (at_ != text_.size()) return std::nullopt;
        return value;
    }

  private:
    // The outermost value has depth 0. A cell text of a record's screen lies at depth 4: line,
    // screen, rows, row, text.
    static constexpr int kDeepest = 32;

    void Blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\r' || text_[at_] == '\n'))
            ++at_;
    }
    // Skips blanks even when the character is not there; the character itself is consumed only on
    // a match.
    bool Take(char c) {
        Blanks();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    // Moves only on a full match, so that a failed try leaves the position for the next one.
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    bool Value(JsonValue& value, int depth) {
        if (depth > kDeepest) return false;
        Blanks();
        if (at_ >= text_.size()) return false;
        char c = text_[at_];
        if (c == '{') return Object(value, depth);
        if (c == '[') return Array(value, depth);
        if (c == '"') {
            value.kind = JsonValue::Kind::string;
            return String(value.text);
        }
        if (Word("true") || Word("false")) {
            value.kind = JsonValue::Kind::boolean;
            value.boolean = c == 't';
            return true;
        }
        // The value is left as it was made. Any other unknown word falls through to Number, which
        // fails for want of digits.
        if (Word("null")) return true;
        return Number(value);
    }

    // Whole numbers only: 1.5 is read as 1, and the point left over makes the caller fail. A lone
    // minus sign or a number beyond long long is refused through the result of from_chars.
    bool Number(JsonValue& value) {
        auto start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        auto result = std::from_chars(text_.data() + start, text_.data() + at_, value.number);
        value.kind = JsonValue::Kind::number;
        return result.ec == std::errc() && result.ptr == text_.data() + at_;
    }

    // Three bytes are enough, since four hex digits reach no further than 0xFFFF. U+00E9 becomes
    // 0xC3 0xA9, and U+2500 becomes 0xE2 0x94 0x80.
    static void AppendUtf8(std::string& out, char32_t code) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    bool String(std::string& out) {
        ++at_;  // the opening quote
        while (at_ < text_.size()) {
            char c = text_[at_++];
            if (c == '"') return true;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (at_ >= text_.size()) return false;
            char escaped = text_[at_++];
            switch (escaped) {
                case 'n':
                    out.push_back('\n');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'u': {
                    unsigned code = 0;
                    auto digits = text_.substr(at_, 4);
                    auto result =
                        std::from_chars(digits.data(), digits.data() + digits.size(), code, 16);
                    // Both checks are needed: the text may end early, and from_chars stops quietly
                    // at the first character that is no hex digit.
                    if (digits.size() != 4 || result.ptr != digits.data() + 4) return false;
                    at_ += 4;
                    AppendUtf8(out, static_cast<char32_t>(code));
                    break;
                }
                default:
                    // Quote, backslash and slash stand for themselves; so does any other character
                    // not listed above.
                    out.push_back(escaped);
                    break;
            }
        }
        return false;
    }

    bool Array(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::array;
        ++at_;
        if (Take(']')) return true;
        do {
            value.items.emplace_back();
            // The reference to the last item stays good during the call, as the nested value adds
            // to its own items and not to this list. A comma before the closing bracket fails
            // here, because no value follows it.
            if (!Value(value.items.back(), depth + 1)) return false;
        } while (Take(','));
        return Take(']');
    }

    bool Object(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::object;
        ++at_;
        if (Take('}')) return true;
        do {
            Blanks();
            std::string name;
            if (at_ >= text_.size() || text_[at_] != '"' || !String(name) || !Take(':'))
                return false;
            // Name and item are added together to keep the two lists in step for Member.
            value.names.push_back(std::move(name));
            value.items.emplace_back();
            if (!Value(value.items.back(), depth + 1)) return false;
        } while (Take(','));
        return Take('}');
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text) {
    return JsonReader(text).Whole();
}

}  // namespace console
