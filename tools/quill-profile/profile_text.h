// The readable text form of a profile: one field a line, as quill-profile
// prints it and reads it back.
#pragma once

#include <string>

#include "runtime/profile.h"

// The text of a profile record (see profileText's lines in profile_text.cpp).
std::string profileText(const ProfileRecord& record);

// Reads the text into record (present 1; fields not given are zero). On bad
// text returns false with "line N: what is wrong" in error.
bool parseProfileText(const std::string& text, ProfileRecord& record, std::string& error);
