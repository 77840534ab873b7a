// Links the database's resource tree into the executable as it is, 16-byte
// aligned, so that the bytes are served from the image without a copy.
// KELVARO_MDB_RCC is the path of that file in the build tree.

asm(".section .rodata\n"
    ".balign 16\n"
    ".global kelvaro_mdb_rcc\n"
    ".type kelvaro_mdb_rcc, @object\n"
    "kelvaro_mdb_rcc:\n"
    ".incbin \"" KELVARO_MDB_RCC "\"\n"
    ".byte 0\n"
    ".previous\n");
