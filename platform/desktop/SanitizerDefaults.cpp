// The sanitizer build's own settings for the desktop program, so that a developer's plain run
// reports only the program's own faults. Linked into the executables of the sanitizer build
// only; the sanitizer runtime asks for these at start-up.

// What the window system's libraries keep at exit: D-Bus, which SDL opens for the window and
// leaves open on purpose, and the GL driver that SDL unloads, whose frames no longer resolve.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:<unknown module>\n";
}

// A clean exit says nothing; the table of suppressions used would be printed at every one.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
