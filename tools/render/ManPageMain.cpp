// tessalumen-render-manwriter: writes the man page of tessalumen-render,
// made from the same documentation as its --help, for the build.
//
//   tessalumen-render-manwriter VERSION OUTPUT.1

#include "ManPage.h"

#include <cstdio>
#include <fstream>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: tessalumen-render-manwriter VERSION OUTPUT.1\n");
        return 2;
    }

    const auto page = render::manPage (argv[1]);
    std::ofstream output (argv[2], std::ios::binary | std::ios::trunc);
    output << page;
    output.close();
    if (! output)
    {
        std::fprintf (stderr, "tessalumen-render-manwriter: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
