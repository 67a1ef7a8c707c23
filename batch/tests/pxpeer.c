/* Reads and writes Paradox tables with pxlib for the batch tests:
 *   pxpeer dump <table>   prints the fields ("field <name> <type> <length>", the types A for
 *                         alpha, I for long, S for short), then one line per record: the cells
 *                         joined by "|", "<null>" for a blank cell, texts with each byte outside
 *                         32..126, "#" and "|" written "#" and its code.
 *   pxpeer write <table>  writes a document batch's series table as the system's own tables
 *                         are: BthFieldNum I, BthFieldP A20, BthFieldQte I, Code A20, Lot A20;
 *                         three rows, the second not to print, one blank cell, a Windows-1252
 *                         letter. Prints "written". */
#include <paradox.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void onError(pxdoc_t* doc, int type, const char* message, void* data) {
    fprintf(stderr, "pxlib: %s\n", message);
}

static int allZero(const char* data, int length) {
    for (int i = 0; i < length; ++i)
        if (data[i] != 0)
            return 0;
    return 1;
}

static void printText(const char* data, int length) {
    for (int i = 0; i < length && data[i] != 0; ++i) {
        unsigned char c = (unsigned char)data[i];
        if (c >= 32 && c <= 126 && c != '#' && c != '|')
            putchar(c);
        else
            printf("#%d", c);
    }
}

static int dump(const char* path) {
    pxdoc_t* doc = PX_new2(onError, NULL, NULL, NULL);
    if (PX_open_file(doc, path) < 0)
        return 1;
    int count = PX_get_num_fields(doc);
    pxfield_t* fields = PX_get_fields(doc);
    for (int i = 0; i < count; ++i) {
        char type = fields[i].px_ftype == pxfAlpha  ? 'A'
                    : fields[i].px_ftype == pxfLong ? 'I'
                    : fields[i].px_ftype == pxfShort ? 'S'
                                                      : '?';
        printf("field %s %c %d\n", fields[i].px_fname, type, fields[i].px_flen);
    }
    char* record = malloc((size_t)PX_get_recordsize(doc));
    for (int r = 0; r < PX_get_num_records(doc); ++r) {
        if (PX_get_record(doc, r, record) == NULL)
            return 1;
        int offset = 0;
        for (int i = 0; i < count; ++i) {
            char* data = record + offset;
            int length = fields[i].px_flen;
            if (i > 0)
                putchar('|');
            if (allZero(data, length)) {
                printf("<null>");
            } else if (fields[i].px_ftype == pxfAlpha) {
                printText(data, length);
            } else if (fields[i].px_ftype == pxfLong) {
                long value = 0;
                PX_get_data_long(doc, data, length, &value);
                printf("%ld", value);
            } else if (fields[i].px_ftype == pxfShort) {
                short value = 0;
                PX_get_data_short(doc, data, length, &value);
                printf("%d", value);
            }
            offset += length;
        }
        putchar('\n');
    }
    free(record);
    PX_close(doc);
    PX_delete(doc);
    return 0;
}

static int writeFixture(const char* path) {
    pxdoc_t* doc = PX_new2(onError, NULL, NULL, NULL);
    pxfield_t* fields = (pxfield_t*)doc->malloc(doc, 5 * sizeof(pxfield_t), "fields");
    const char* names[] = {"BthFieldNum", "BthFieldP", "BthFieldQte", "Code", "Lot"};
    const char types[] = {pxfLong, pxfAlpha, pxfLong, pxfAlpha, pxfAlpha};
    const int lengths[] = {4, 20, 4, 20, 20};
    for (int i = 0; i < 5; ++i) {
        fields[i].px_fname = PX_strdup(doc, names[i]);
        fields[i].px_ftype = types[i];
        fields[i].px_flen = lengths[i];
        fields[i].px_fdc = 0;
    }
    if (PX_create_file(doc, fields, 5, path, pxfFileTypNonIndexDB) < 0)
        return 1;
    PX_set_value(doc, "codepage", 1252);
    const struct {
        int Num;
        const char* Print;
        int Quantity;
        const char* Code;
        const char* Lot;
    } rows[] = {
        {1, "True", 2, "C1", "L\xe9"},
        {2, "False", 5, "C2", "L2"},
        {3, "True", 4, "C3", NULL},
    };
    char record[4 + 20 + 4 + 20 + 20];
    for (size_t r = 0; r < sizeof rows / sizeof rows[0]; ++r) {
        memset(record, 0, sizeof record);
        PX_put_data_long(doc, record, 4, rows[r].Num);
        PX_put_data_alpha(doc, record + 4, 20, (char*)rows[r].Print);
        PX_put_data_long(doc, record + 24, 4, rows[r].Quantity);
        PX_put_data_alpha(doc, record + 28, 20, (char*)rows[r].Code);
        if (rows[r].Lot)
            PX_put_data_alpha(doc, record + 48, 20, (char*)rows[r].Lot);
        if (PX_put_record(doc, record) < 0)
            return 1;
    }
    PX_close(doc);
    PX_delete(doc);
    puts("written");
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: pxpeer dump|write <table>\n");
        return 2;
    }
    PX_boot();
    int status = strcmp(argv[1], "dump") == 0 ? dump(argv[2]) : writeFixture(argv[2]);
    PX_shutdown();
    return status;
}
