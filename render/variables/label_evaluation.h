// What the evaluation of one printed label shares with the database source of an object.
#pragma once

#include <string>

namespace zt {

class CLabelObject;

// How a text object's value is laid out, and so which template and line break it takes.
enum class TextForm { rich, circularPlain, rotatedPlain };

TextForm GetTextForm(const CLabelObject& object);
// The template of the object's text form: the rich-text template, or the plain text.
const std::string& GetTextFormTemplate(const CLabelObject& object);
// " \par ", "\r" or "\n".
const char* GetTextFormLineBreak(TextForm form);
// A text object printed from its plain text as Unicode: the international-text flag and an encoding above 1.
bool IsInternationalText(const CLabelObject& object);
// Puts the value in the printing view's variables under the object's field name (nothing without a view
// or a name: Publishes says whether it would).
bool Publishes(const CLabelObject& object);
void PublishValue(const CLabelObject& object, const std::string& value);

}  // namespace zt
