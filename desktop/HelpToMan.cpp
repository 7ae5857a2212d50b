// help-to-man: turns the game's --help text (read from stdin) into a manual
// page (written to stdout), so the page and --help can never disagree.
//
// The help text is the command-line parser's layout: a one-line description,
// "Usage: PROGRAM ...", then sections such as "Options:", each a heading line
// and one entry per line, indented by two spaces: the term (an option's names
// and value type, a file, a variable), padded, then its description. A long
// term pushes the description onto the next, further indented line.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string term; // "--data-dir TEXT", "SAVE/progress.db", "FRUTTY_FONT"
    std::string description;
};

struct Section {
    std::string title; // "Options"
    std::vector<Entry> entries;
};

struct Help {
    std::string description;
    std::string usage; // what follows the program name on the usage line
    std::vector<Section> sections;
};

Help ParseHelp(std::istream& in) {
    Help help;
    const std::regex usageLine(R"(^Usage: \S+ ?(.*)$)");
    const std::regex heading(R"(^([A-Z][A-Za-z ]*):$)");
    const std::regex entryLine(R"(^  (\S+(?: \S+)*?)(?: {2,}(\S.*))?$)");
    const std::regex continuation(R"(^ {3,}(\S.*)$)");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch match;
        Section* section = help.sections.empty() ? nullptr : &help.sections.back();
        if (help.description.empty() && !line.empty()) {
            help.description = line;
        } else if (std::regex_match(line, match, usageLine)) {
            help.usage = match[1];
        } else if (std::regex_match(line, match, heading)) {
            help.sections.push_back({match[1], {}});
        } else if (section && !section->entries.empty() && std::regex_match(line, match, continuation)) {
            std::string& text = section->entries.back().description;
            text += (text.empty() ? "" : " ") + match[1].str();
        } else if (section && std::regex_match(line, match, entryLine)) {
            section->entries.push_back({match[1], match[2]});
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

std::string Upper(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// The term in bold; after an option's names, its value type (and anything
// after it) in italics: "--seconds FLOAT:POSITIVE".
std::string Term(const std::string& term) {
    const size_t space = term.find(' ');
    if (term[0] != '-' || space == std::string::npos) {
        return "\\fB" + Roff(term) + "\\fR";
    }
    return "\\fB" + Roff(term.substr(0, space)) + "\\fR \\fI" + Roff(term.substr(space + 1)) + "\\fR";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: help-to-man NAME SECTION DATE SOURCE < help.txt > NAME.SECTION\n");
        return 2;
    }
    const std::string name = argv[1];
    const Help help = ParseHelp(std::cin);
    if (help.description.empty() || help.sections.empty()) {
        std::fprintf(stderr, "help-to-man: the text on stdin has no description or no sections\n");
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

    std::cout << ".TH " << Roff(Upper(name)) << ' ' << argv[2] << " \"" << argv[3] << "\" \"" << Roff(argv[4])
              << "\" \"Games\"\n";
    // Paths and option names read badly when split at a hyphen.
    std::cout << ".nh\n";
    std::cout << ".SH NAME\n" << Roff(name) << " \\- " << Roff(summary) << '\n';
    std::cout << ".SH SYNOPSIS\n.B " << Roff(name) << '\n' << Roff(help.usage) << '\n';
    std::cout << ".SH DESCRIPTION\n" << Roff(help.description) << '\n';
    for (const Section& section : help.sections) {
        std::cout << ".SH " << Roff(Upper(section.title)) << '\n';
        for (const Entry& entry : section.entries) {
            std::cout << ".TP\n" << Term(entry.term) << '\n' << Roff(entry.description) << '\n';
        }
    }
    return std::cout.good() ? 0 : 1;
}
