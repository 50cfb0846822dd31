// The run's record as a file is one JSON object a line (docs/run-record-format.md): what the
// console's record and the list's pictures write of it, into text that gives up quietly as the
// record does (quiet_array.hpp), and the parsed lines they read it back from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quiet_array.hpp"

namespace console {

using RecordText = QuietArray<char>;

bool AppendText(RecordText& text, std::string_view more);
bool AppendJsonNumber(RecordText& text, long long value);
// `utf8` as a JSON string, quotes and escapes included.
bool AppendJsonString(RecordText& text, std::string_view utf8);
// A name, a colon and a number: "name":value; `comma` puts a comma first.
bool AppendJsonField(RecordText& text, std::string_view name, long long value, bool comma = true);

struct JsonValue {
    enum class Kind : unsigned char { null, boolean, number, string, array, object };
    Kind kind = Kind::null;
    bool boolean = false;
    long long number = 0;  // the record's numbers are integers
    std::string text;
    std::vector<JsonValue> items;    // of an array; of an object, its members' values
    std::vector<std::string> names;  // of an object, its members' names, one for each item

    // The member `name` of an object, or null when there is none.
    const JsonValue* Member(std::string_view name) const;
    long long NumberOr(std::string_view name, long long otherwise) const;
    std::string TextOr(std::string_view name, std::string_view otherwise) const;
};

// One line's JSON value, or none when the line is not JSON.
std::optional<JsonValue> ParseJson(std::string_view text);

}  // namespace console
