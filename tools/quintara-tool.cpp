// quintara-tool: Quintara's command-line companion for pictures and stored files.
#include <cstdio>
#include <cstring>

namespace {
int usage(FILE* out)
{
    std::fputs("usage: quintara-tool COMMAND ...\n"
               "commands:\n",
               out);
    return out == stdout ? 0 : 2;
}
}

int main(int argc, char* argv[])
{
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
        return usage(stdout);
    return usage(stderr);
}
