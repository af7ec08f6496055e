#include "results/formats/savename.h"

#include "results/text/velocitytext.h"

namespace results::formats {

namespace {
// ASCII letters, digits and "_", and every byte of a UTF-8 sequence beyond
// ASCII (letters such as the subscript two of "CO₂").
bool keeps(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '_';
}

std::string fileNameWord(const std::string &text)
{
    std::string word;
    bool inRun = false;
    for (const char c : text) {
        if (keeps(c)) {
            word += c;
            inRun = false;
        } else if (!inRun) {
            word += '-';
            inRun = true;
        }
    }
    // No dash where the name began or ended with such a character: the
    // word is joined to the rest of the file name by dashes of its own.
    const auto first = word.find_first_not_of('-');
    const auto last = word.find_last_not_of('-');
    return first == std::string::npos ? std::string() : word.substr(first, last - first + 1);
}
} // namespace

std::string suggestedFileName(const model::Inputs &inputs)
{
    return "blgrowth-" + fileNameWord(inputs.fluid) + "-gap" + std::to_string(inputs.gapCm) +
           "cm-" + text::velocityText(inputs.velocityHundredths) + "ms";
}

} // namespace results::formats
