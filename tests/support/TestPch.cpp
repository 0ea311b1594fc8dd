// Holds the precompiled GoogleTest and standard headers every test program
// shares; it has no code of its own.
