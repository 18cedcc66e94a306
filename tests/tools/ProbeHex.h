// The numbers of the probes that answer in C99 hexadecimal: read as strtod reads them and
// written with %a, so nothing is lost on the way.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace probe {

inline double ReadDouble(std::istream& in)
{
    std::string word;
    in >> word;
    return std::strtod(word.c_str(), nullptr);
}

// One number after a blank.
inline void WriteHex(double v)
{
    std::printf(" %a", v);
}

// Answers standard input a line at a time: `answer` gets the line's first word, the rest of
// the line to read and the whole line, and says whether it knew the word; an unknown word is
// answered with `unknown`. Every answer ends its line and is flushed, so a client can wait
// for it.
template <class Answer> int AnswerLines(Answer answer, const char* unknown)
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (!answer(command, in, line))
            std::printf("%s", unknown);
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}

} // namespace probe
