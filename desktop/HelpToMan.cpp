// help-to-man: turns the game's --help text (read from stdin) into a manual
// page (written to stdout), so the page and --help can never disagree.
//
// The help text is the command-line parser's layout: a one-line description,
// "Usage: PROGRAM ...", then "Options:" and one line per option, its names
// and value type, padded, then its description (a long name pushes the
// description onto the next, indented line).
#include <cctype>
#include <cstdio>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Option {
    std::string names; // "-h,--help" or "--data-dir TEXT"
    std::string description;
};

struct Help {
    std::string description;
    std::string usage; // what follows the program name on the usage line
    std::vector<Option> options;
};

Help ParseHelp(std::istream& in) {
    Help help;
    const std::regex usageLine(R"(^Usage: \S+ ?(.*)$)");
    const std::regex optionLine(R"(^  (-\S+(?: \S+)*?)(?: {2,}(\S.*))?$)");
    const std::regex continuation(R"(^ {3,}(\S.*)$)");
    std::string line;
    bool inOptions = false;
    while (std::getline(in, line)) {
        std::smatch match;
        if (help.description.empty() && !line.empty() && !inOptions) {
            help.description = line;
        } else if (std::regex_match(line, match, usageLine)) {
            help.usage = match[1];
        } else if (line == "Options:") {
            inOptions = true;
        } else if (inOptions && std::regex_match(line, match, optionLine)) {
            help.options.push_back({match[1], match[2]});
        } else if (inOptions && !help.options.empty() && std::regex_match(line, match, continuation)) {
            std::string& text = help.options.back().description;
            text += (text.empty() ? "" : " ") + match[1].str();
        } else if (!line.empty()) {
            inOptions = false;
        }
    }
    return help;
}

// Text safe inside a roff line: backslashes and hyphens escaped, and no
// leading dot or quote that would read as a request.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

// "--seconds FLOAT:POSITIVE": the names in bold, the value's type (and anything after it) in italics.
std::string OptionHeading(const std::string& names) {
    const size_t space = names.find(' ');
    if (space == std::string::npos) {
        return "\\fB" + Roff(names) + "\\fR";
    }
    return "\\fB" + Roff(names.substr(0, space)) + "\\fR \\fI" + Roff(names.substr(space + 1)) + "\\fR";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: help-to-man NAME SECTION DATE SOURCE < help.txt > NAME.SECTION\n");
        return 2;
    }
    const std::string name = argv[1];
    const Help help = ParseHelp(std::cin);
    if (help.description.empty() || help.options.empty()) {
        std::fprintf(stderr, "help-to-man: the text on stdin has no description or no options\n");
        return 1;
    }
    // The NAME line wants the summary alone, not the "Game Name: " in front of it.
    std::string summary = help.description;
    if (const size_t colon = summary.find(": "); colon != std::string::npos) {
        summary = summary.substr(colon + 2);
    }
    if (!summary.empty() && summary.back() == '.') {
        summary.pop_back();
    }

    std::string upper;
    for (char c : name) {
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::cout << ".TH " << Roff(upper) << ' ' << argv[2] << " \"" << argv[3] << "\" \"" << Roff(argv[4])
              << "\" \"Games\"\n";
    std::cout << ".SH NAME\n" << Roff(name) << " \\- " << Roff(summary) << '\n';
    std::cout << ".SH SYNOPSIS\n.B " << Roff(name) << '\n' << Roff(help.usage) << '\n';
    std::cout << ".SH DESCRIPTION\n" << Roff(help.description) << '\n';
    std::cout << ".SH OPTIONS\n";
    for (const Option& option : help.options) {
        std::cout << ".TP\n" << OptionHeading(option.names) << '\n' << Roff(option.description) << '\n';
    }
    return std::cout.good() ? 0 : 1;
}
