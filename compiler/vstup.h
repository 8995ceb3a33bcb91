// Source reader: hands the source to the lexer one character at a time,
// line by line, and applies line markers ("@file:line:") so that every
// diagnostic and every tree node carries the position the user thinks in.
#pragma once

// Longest piece of a line taken in one read; a longer line arrives as several
// pieces, each ended by a newline of its own.
const int MAX_RADEK = 511;
// Longest file name kept for diagnostics (command line or line marker).
const int MAX_JMENO = 512;

// The current line: up to MAX_RADEK characters, a newline and the terminator.
extern char Radek[MAX_RADEK + 2];
// Read position in Radek.
extern char *Aktualni;
// Start of the current line's source text: Radek, or behind a line marker.
extern char *ZacatekRadku;
// File name shown in diagnostics: empty for standard input.
extern char JmenoSouboru[MAX_JMENO + 1];
// Line number shown in diagnostics; 0 until the first line is read.
extern int CisloRadku;

// Opens the source: a file name, or standard input when name is null.
// A file that cannot be opened ends the run with status 1.
void InitVstup(const char *name);

// Next source character as 0..255, or -1 at (and after) the end of input.
int CtiZnak();

// Drops the rest of the current line, reads the next one and returns its text
// from the first character, which the next CtiZnak returns again. Empty text
// at the end of input.
char *CtiRadekVstupu();
