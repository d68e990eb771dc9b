#!/usr/bin/env python3
"""Writes the seed corpora of versionnote_fuzz and osrelease_fuzz.

Small ELF files (both classes and byte orders, the note reached through
program headers, sections or both, an 8-aligned note area, a file cut
short) and a few os-release texts. Run it from this folder; the seeds are
committed.
"""
import os
import struct

NOTE_TYPE = 0x5442


def note(end, name, ntype, desc, align=4):
    def pad(b):
        return b + b"\0" * (-len(b) % align)
    return pad(struct.pack(end + "III", len(name), len(desc), ntype) + name) + pad(desc)


def ours(end, numbers, align=4):
    return note(end, b"Tibro\0", NOTE_TYPE, struct.pack(end + "4I", *numbers), align)


def elf(is64, big, notes, phdr=True, shdr=True, align=4):
    end = ">" if big else "<"
    ehsize, phentsize, shentsize = (64, 56, 64) if is64 else (52, 32, 40)
    w = "Q" if is64 else "I"
    notes_at = (ehsize + (phentsize if phdr else 0) + 7) // 8 * 8
    shoff = (notes_at + len(notes) + 7) // 8 * 8 if shdr else 0
    ident = b"\x7fELF" + bytes([2 if is64 else 1, 2 if big else 1, 1]) + b"\0" * 9
    head = ident + struct.pack(end + "HHI" + w * 3 + "IHHHHHH", 2, 62, 1, 0,
                               ehsize if phdr else 0, shoff, 0, ehsize,
                               phentsize, 1 if phdr else 0, shentsize, 2 if shdr else 0, 0)
    out = head
    if phdr:
        if is64:
            out += struct.pack(end + "IIQQQQQQ", 4, 4, notes_at, notes_at, notes_at,
                               len(notes), len(notes), align)
        else:
            out += struct.pack(end + "8I", 4, notes_at, notes_at, notes_at,
                               len(notes), len(notes), 4, align)
    out += b"\0" * (notes_at - len(out)) + notes
    if shdr:
        out += b"\0" * (shoff - len(out)) + b"\0" * shentsize
        out += struct.pack(end + "II" + w * 4 + "II" + w * 2, 0, 7, 2, notes_at, notes_at,
                           len(notes), 0, 0, align, 0)
    return out


def main():
    elf_dir = "versionnote_corpus"
    os.makedirs(elf_dir, exist_ok=True)
    gnu_le = note("<", b"GNU\0", 3, bytes(range(20)))
    seeds = {
        "elf64le_both.bin": elf(True, False, gnu_le + ours("<", (3, 3, 0, 0))),
        "elf32be_both.bin": elf(False, True, ours(">", (1, 40000, 0, 65535))),
        "elf64be_sections.bin": elf(True, True, ours(">", (3, 3, 0, 0)), phdr=False),
        "elf32le_programs.bin": elf(False, False, ours("<", (3, 3, 0, 0)), shdr=False),
        "elf64le_align8.bin": elf(True, False,
                                  note("<", b"GNU\0", 5, struct.pack("<3I", 0xc0000002, 4, 3), 8)
                                  + ours("<", (3, 3, 0, 0), 8), align=8),
        "elf64le_truncated.bin": elf(True, False, ours("<", (3, 3, 0, 0)))[:130],
    }
    for name, data in seeds.items():
        with open(os.path.join(elf_dir, name), "wb") as f:
            f.write(data)

    text_dir = "osrelease_corpus"
    os.makedirs(text_dir, exist_ok=True)
    texts = {
        "double_quoted.txt": 'NAME="Some Linux"\nPRETTY_NAME="Some Linux 12 (code)"\nID=some\n',
        "escapes.txt": 'PRETTY_NAME="Say \\"hi\\" \\$HOME \\\\ end"\n',
        "single_and_plain.txt": "# comment\nPRETTY_NAME='One'\nPRETTY_NAME=Two\\ Three   \n",
        "crlf_unclosed.txt": 'ID=x\r\nPRETTY_NAME="Open\r\n',
    }
    for name, text in texts.items():
        with open(os.path.join(text_dir, name), "w", newline="") as f:
            f.write(text)


if __name__ == "__main__":
    main()
