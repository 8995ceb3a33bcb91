// Source reader: hands the source to the lexer one character at a time,
// line by line, and applies line markers ("@file:line:") so that every
// diagnostic and every tree node carries the position the user thinks in.
#pragma once

// Longest file name kept for diagnostics (command line or line marker).
const int MAX_JMENO = 512;

// The current line, of any length: its characters, a newline and a
// terminator. The text may hold NUL bytes, so its end is KonecRadku. The
// buffer moves when a longer line is read: a pointer into it is good until
// the next line.
extern char *Radek;
// Behind the current line's newline.
extern char *KonecRadku;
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
// A source that cannot be read to its end ends the run with status 1.
int CtiZnak();

// Drops the rest of the current line, reads the next one and returns its text
// from the first character, which the next CtiZnak returns again. Empty text
// at the end of input.
char *CtiRadekVstupu();

// The current file name as one shared copy: every tree node of the same file
// points at the same text, which lives until the process ends.
const char *SdileneJmeno();
