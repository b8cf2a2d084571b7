/* The bytes of the embedded resources. The assembler finds the files through
   the include path that the build passes with -Wa,-I. */
    .section .rodata
    .balign 16
    .global quillSongMimi
    .global quillSongMimiEnd
quillSongMimi:
    .incbin "mimi.xm"
quillSongMimiEnd:
    .byte 0

    .section .note.GNU-stack,"",@progbits
