#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""Writes the Windows resource script of reefwise.exe and the icon files it names.

    make_resources.py RES_DIR MANIFEST OUT_DIR

The pictures and the version data are the program's own, read from its resource sources in
RES_DIR (icons.cpp, reefwise_resources.cpp, resource_ids.h), so the file's icon and Properties show what
the running program shows. Icons are written as 16-colour images with a transparency mask.
"""
import re
import struct
import sys
from pathlib import Path


def string_literals(text):
    return [bytes(s, "latin-1").decode("unicode_escape") for s in re.findall(r'"((?:[^"\\]|\\.)*)"', text)]


def arrays(source, element):
    """name -> body of each `constexpr ... name[] = { body };` of the element type."""
    pattern = r"constexpr\s+" + element + r"\s+(\w+)\[\]\s*=\s*\{(.*?)\};"
    return {m.group(1): m.group(2) for m in re.finditer(pattern, source, re.S)}


def defines(header):
    return {m.group(1): int(m.group(2), 0) for m in re.finditer(r"#define\s+(\w+)\s+(0x[0-9A-Fa-f]+|\d+)", header)}


def decode_xpm(lines):
    width, height, colours, per_pixel = (int(v) for v in lines[0].split()[:4])
    palette = {}
    for line in lines[1:1 + colours]:
        key, fields = line[:per_pixel], line[per_pixel:].split()
        value = fields[fields.index("c") + 1]
        palette[key] = None if value.lower() == "none" else int(value[1:], 16)
    rows = lines[1 + colours:1 + colours + height]
    pixels = [[palette[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)] for row in rows]
    return width, height, pixels


def icon_image(width, height, pixels):
    """One image of an .ico: a 4-bit bitmap, bottom row first, then its 1-bit mask."""
    colours = sorted({p for row in pixels for p in row if p is not None})
    if len(colours) > 16:
        sys.exit(f"an icon image has {len(colours)} colours; at most 16 fit")
    colours += [0] * (16 - len(colours))
    index = {c: i for i, c in enumerate(colours)}
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 0) for c in colours)
    colour_rows, mask_rows = [], []
    for row in reversed(pixels):
        nibbles = [index[p] if p is not None else 0 for p in row]
        data = bytes((nibbles[i] << 4) | (nibbles[i + 1] if i + 1 < width else 0) for i in range(0, width, 2))
        colour_rows.append(data + b"\0" * (-len(data) % 4))
        bits = 0
        mask = bytearray()
        for x, p in enumerate(row):
            bits = (bits << 1) | (1 if p is None else 0)
            if x % 8 == 7:
                mask.append(bits)
                bits = 0
        if width % 8:
            mask.append(bits << (8 - width % 8))
        mask_rows.append(bytes(mask) + b"\0" * (-len(mask) % 4))
    return header + palette + b"".join(colour_rows) + b"".join(mask_rows)


def write_ico(path, images):
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for width, height, data in images:
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 16, 0, 1, 4, len(data), offset)
        blobs += data
        offset += len(data)
    path.write_bytes(struct.pack("<HHH", 0, 1, len(images)) + entries + blobs)


def rc_string(value):
    return '"' + value.replace('"', '""') + '"'


def main():
    res_dir, manifest, out_dir = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    out_dir.mkdir(parents=True, exist_ok=True)
    ids = defines((res_dir / "resource_ids.h").read_text())
    icons_source = (res_dir / "icons.cpp").read_text()
    resources_source = (res_dir / "reefwise_resources.cpp").read_text()

    # Icons: each group of platform::IconResource {ID, images}, its images {w, h, picture}.
    pictures = {name: string_literals(body) for name, body in arrays(icons_source, r"const char\*").items()}
    image_lists = {name: re.findall(r"\{\s*(\d+)\s*,\s*(\d+)\s*,\s*(\w+)\s*\}", body)
                   for name, body in arrays(icons_source, r"platform::IconImage").items()}
    groups = re.findall(r"\{\s*(\w+)\s*,\s*(\w+)\s*\}", arrays(icons_source, r"platform::IconResource")["kIcons"])
    icon_lines = []
    for id_name, images in groups:
        made = []
        for _, _, picture in image_lists[images]:
            width, height, pixels = decode_xpm(pictures[picture])
            made.append((width, height, icon_image(width, height, pixels)))
        ico = out_dir / f"icon{ids[id_name]}.ico"
        write_ico(ico, made)
        icon_lines.append(f"{ids[id_name]} ICON {rc_string(ico.as_posix())}")

    # Version data: the platform::VersionInfo and the string tables it names.
    constants = {m.group(1): bytes(m.group(2), "latin-1").decode("unicode_escape")
                 for m in re.finditer(r'const char (\w+)\[\]\s*=\s*"((?:[^"\\]|\\.)*)";', resources_source)}
    tables = {}
    for name, body in arrays(resources_source, r"platform::VersionString").items():
        pairs = re.findall(r'\{\s*"(\w+)"\s*,\s*(?:"((?:[^"\\]|\\.)*)"|(\w+))\s*\}', body)
        tables[name] = [(k, bytes(v, "latin-1").decode("unicode_escape") if not c else constants[c]) for k, v, c in pairs]
    table_names = re.findall(r'\{\s*"([0-9a-fA-F]{8})"\s*,\s*(\w+)\s*\}',
                             arrays(resources_source, r"platform::VersionStringTable")["kVersionTables"])
    translations = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]+)",
                                                    arrays(resources_source, r"std::uint32_t")["kTranslations"])]
    version = re.search(r"\.fileVersion\s*=\s*\{([\d,\s]+)\}", resources_source).group(1).replace(" ", "")
    product = re.search(r"\.productVersion\s*=\s*\{([\d,\s]+)\}", resources_source).group(1).replace(" ", "")

    lines = ["// Made by packaging/windows/make_resources.py from the program's resources: do not edit.",
             "#include <winver.h>", "", "LANGUAGE 0x09, 0x01 // English (United States), 0x0409", ""]
    lines += icon_lines
    lines += ["", f"1 24 {rc_string(manifest.as_posix())}", "",
              "1 VERSIONINFO", f"FILEVERSION {version}", f"PRODUCTVERSION {product}",
              "FILEFLAGSMASK 0x3F", "FILEFLAGS 0", "FILEOS VOS_NT_WINDOWS32", "FILETYPE VFT_APP",
              "FILESUBTYPE VFT2_UNKNOWN", "BEGIN", '  BLOCK "StringFileInfo"', "  BEGIN"]
    for table, strings in table_names:
        lines.append(f'    BLOCK "{table}"')
        lines.append("    BEGIN")
        for key, value in tables[strings]:
            lines.append(f'      VALUE "{key}", {rc_string(value)}')
        lines.append("    END")
    lines += ["  END", '  BLOCK "VarFileInfo"', "  BEGIN",
              '    VALUE "Translation", ' + ", ".join(f"0x{t & 0xFFFF:04x}, {t >> 16}" for t in translations),
              "  END", "END", ""]
    (out_dir / "reefwise.rc").write_text("\n".join(lines), encoding="ascii")


if __name__ == "__main__":
    main()
