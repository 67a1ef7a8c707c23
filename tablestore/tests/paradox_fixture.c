/* Writes the Paradox tables of the engine tests with pxlib, an outside Paradox writer, and
 * reads them back as pxlib reads them:
 *   paradox_fixture <folder>
 * "Stock.db": keyed on CODE, fields CODE A20, QTY I (long), WHEN D, PRICE N, OK L; four
 * records, one of them with blank QTY and WHEN. "Plain.db": not keyed, one alpha field of
 * Windows-1252 text. Prints "written" when done.
 *   paradox_fixture <folder> empty
 * "Empty.db" only: the fields of "Stock.db", keyed, without a record. Prints "written".
 *   paradox_fixture <folder> memo
 * "Notes.db" and its "Notes.mb": fields CODE A10 and NOTE M (a memo of which the record holds
 * one byte), five records whose memos are 1, 5, 200, 3000 and 10000 letters long, so that they
 * lie in the record, in shared blocks and in blocks of their own. Prints "written".
 *   paradox_fixture count <table>
 * Prints the number of records of a table.
 *   paradox_fixture memos <table> <field>
 * Prints the memo field of each record with its ".mb" file, one a line ("NULL" when blank).
 *   paradox_fixture dates <table> <field>
 * Prints the date field of each record, "YYYY-MM-DD" or "NULL" when blank, one a line. */
#include <paradox.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int writeStock(const char* folder, const char* name, int withRecords) {
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", folder, name);
    pxdoc_t* doc = PX_new();
    pxfield_t* fields = (pxfield_t*)doc->malloc(doc, 5 * sizeof(pxfield_t), "fields");
    const char* names[] = {"CODE", "QTY", "WHEN", "PRICE", "OK"};
    const char types[] = {pxfAlpha, pxfLong, pxfDate, pxfNumber, pxfLogical};
    const int lengths[] = {20, 4, 4, 8, 1};
    for (int i = 0; i < 5; ++i) {
        fields[i].px_fname = PX_strdup(doc, names[i]);
        fields[i].px_ftype = types[i];
        fields[i].px_flen = lengths[i];
        fields[i].px_fdc = 0;
    }
    if (PX_create_file(doc, fields, 5, path, pxfFileTypIndexDB) < 0)
        return 1;
    PX_set_value(doc, "numprimkeys", 1);
    PX_set_value(doc, "codepage", 1252);
    const struct {
        const char* Code;
        int Qty;
        int HasQty;
        int Y, M, D;
        double Price;
        int Ok;
    } rows[] = {
        {"A-100", 12, 1, 2024, 2, 29, 1.5, 1},
        {"B-200", -3, 1, 1999, 12, 31, 1234.25, 0},
        {"C-300", 0, 0, 0, 0, 0, 0.0, 1},
        {"D-400", 2147483647, 1, 1900, 1, 1, -0.125, 0},
    };
    const int recordSize = 20 + 4 + 4 + 8 + 1;
    char* record = (char*)malloc(recordSize);
    for (size_t r = 0; withRecords && r < sizeof rows / sizeof rows[0]; ++r) {
        memset(record, 0, recordSize);
        PX_put_data_alpha(doc, record, 20, (char*)rows[r].Code);
        if (rows[r].HasQty) {
            PX_put_data_long(doc, record + 20, 4, rows[r].Qty);
            PX_put_data_long(doc, record + 24, 4,
                             (int)(PX_GregorianToSdn(rows[r].Y, rows[r].M, rows[r].D) - 1721425));
        }
        PX_put_data_double(doc, record + 28, 8, rows[r].Price);
        PX_put_data_byte(doc, record + 36, 1, rows[r].Ok ? 1 : 0);
        if (PX_put_record(doc, record) < 0)
            return 1;
    }
    free(record);
    PX_close(doc);
    PX_delete(doc);
    return 0;
}

static int writePlain(const char* folder) {
    char path[4096];
    snprintf(path, sizeof path, "%s/Plain.db", folder);
    pxdoc_t* doc = PX_new();
    pxfield_t* fields = (pxfield_t*)doc->malloc(doc, sizeof(pxfield_t), "fields");
    fields[0].px_fname = PX_strdup(doc, "NAME");
    fields[0].px_ftype = pxfAlpha;
    fields[0].px_flen = 12;
    fields[0].px_fdc = 0;
    if (PX_create_file(doc, fields, 1, path, pxfFileTypNonIndexDB) < 0)
        return 1;
    PX_set_value(doc, "codepage", 1252);
    char record[12];
    memset(record, 0, sizeof record);
    /* "Zoë" in Windows-1252 */
    PX_put_data_alpha(doc, record, 12, "Zo\xEB");
    PX_put_record(doc, record);
    PX_close(doc);
    PX_delete(doc);
    return 0;
}

static const int memoLengths[] = {1, 5, 200, 3000, 10000};

static int writeNotes(const char* folder) {
    char path[4096];
    char blobs[4096];
    snprintf(path, sizeof path, "%s/Notes.db", folder);
    snprintf(blobs, sizeof blobs, "%s/Notes.mb", folder);
    pxdoc_t* doc = PX_new();
    pxfield_t* fields = (pxfield_t*)doc->malloc(doc, 2 * sizeof(pxfield_t), "fields");
    fields[0].px_fname = PX_strdup(doc, "CODE");
    fields[0].px_ftype = pxfAlpha;
    fields[0].px_flen = 10;
    fields[0].px_fdc = 0;
    fields[1].px_fname = PX_strdup(doc, "NOTE");
    fields[1].px_ftype = pxfMemoBLOb;
    fields[1].px_flen = 11;
    fields[1].px_fdc = 0;
    if (PX_create_file(doc, fields, 2, path, pxfFileTypNonIndexDB) < 0)
        return 1;
    PX_set_value(doc, "codepage", 1252);
    if (PX_set_blob_file(doc, blobs) < 0)
        return 1;
    char record[21];
    char* memo = (char*)malloc(10001);
    for (size_t r = 0; r < sizeof memoLengths / sizeof memoLengths[0]; ++r) {
        memset(record, 0, sizeof record);
        char code[10];
        snprintf(code, sizeof code, "N-%d", (int)r + 1);
        PX_put_data_alpha(doc, record, 10, code);
        /* each memo its own letter, its length at its start */
        memset(memo, 'a' + (int)r, memoLengths[r]);
        memo[memoLengths[r]] = 0;
        PX_put_data_blob(doc, record + 10, 11, memo, memoLengths[r]);
        if (PX_put_record(doc, record) < 0)
            return 1;
    }
    free(memo);
    PX_close(doc);
    PX_delete(doc);
    return 0;
}

/* the library's complaints go to the errors, apart from what is printed */
static void complain(pxdoc_t* doc, int type, const char* message, void* data) {
    (void)doc;
    (void)type;
    (void)data;
    fprintf(stderr, "pxlib: %s\n", message);
}

static pxdoc_t* openTable(const char* path) {
    pxdoc_t* doc = PX_new2(complain, NULL, NULL, NULL);
    if (PX_open_file(doc, path) < 0) {
        fprintf(stderr, "cannot open %s\n", path);
        exit(1);
    }
    return doc;
}

static int countRecords(const char* path) {
    pxdoc_t* doc = openTable(path);
    printf("%d\n", PX_get_num_records(doc));
    PX_close(doc);
    PX_delete(doc);
    return 0;
}

static int printDates(const char* path, const char* name) {
    pxdoc_t* doc = openTable(path);
    const int records = PX_get_num_records(doc);
    for (int r = 0; r < records; ++r) {
        pxval_t** values = PX_retrieve_record(doc, r);
        if (!values)
            return 1;
        for (int i = 0; i < PX_get_num_fields(doc); ++i) {
            pxfield_t* field = PX_get_field(doc, i);
            if (strcmp(field->px_fname, name) == 0) {
                int y = 0, m = 0, d = 0;
                if (!values[i]->isnull)
                    PX_SdnToGregorian(values[i]->value.lval + 1721425, &y, &m, &d);
                /* a blank date reads as no day of the calendar */
                if (y == 0)
                    puts("NULL");
                else
                    printf("%04d-%02d-%02d\n", y, m, d);
            }
            if (values[i]->type == pxfAlpha && values[i]->value.str.val)
                doc->free(doc, values[i]->value.str.val);
            doc->free(doc, values[i]);
        }
        doc->free(doc, values);
    }
    PX_close(doc);
    PX_delete(doc);
    return 0;
}

static int printMemos(const char* path, const char* name) {
    pxdoc_t* doc = openTable(path);
    char blobs[4096];
    snprintf(blobs, sizeof blobs, "%.*s.mb", (int)strlen(path) - 3, path);
    if (PX_set_blob_file(doc, blobs) < 0)
        return 1;
    const int records = PX_get_num_records(doc);
    for (int r = 0; r < records; ++r) {
        pxval_t** values = PX_retrieve_record(doc, r);
        if (!values)
            return 1;
        for (int i = 0; i < PX_get_num_fields(doc); ++i) {
            pxfield_t* field = PX_get_field(doc, i);
            const int text = values[i]->type == pxfAlpha || values[i]->type == pxfMemoBLOb;
            if (strcmp(field->px_fname, name) == 0) {
                if (values[i]->isnull || !values[i]->value.str.val)
                    puts("NULL");
                else
                    printf("%.*s\n", values[i]->value.str.len, values[i]->value.str.val);
            }
            if (text && !values[i]->isnull && values[i]->value.str.val)
                doc->free(doc, values[i]->value.str.val);
            doc->free(doc, values[i]);
        }
        doc->free(doc, values);
    }
    PX_close(doc);
    PX_delete(doc);
    return 0;
}

int main(int argc, char** argv) {
    PX_boot();
    int failed = 0;
    if (argc == 4 && strcmp(argv[1], "memos") == 0) {
        failed = printMemos(argv[2], argv[3]);
    } else if (argc == 3 && strcmp(argv[2], "memo") == 0) {
        failed = writeNotes(argv[1]);
        if (!failed)
            puts("written");
    } else if (argc == 3 && strcmp(argv[1], "count") == 0) {
        failed = countRecords(argv[2]);
    } else if (argc == 4 && strcmp(argv[1], "dates") == 0) {
        failed = printDates(argv[2], argv[3]);
    } else if (argc == 3 && strcmp(argv[2], "empty") == 0) {
        failed = writeStock(argv[1], "Empty.db", 0);
        if (!failed)
            puts("written");
    } else if (argc == 2) {
        failed = writeStock(argv[1], "Stock.db", 1) != 0 || writePlain(argv[1]) != 0;
        if (!failed)
            puts("written");
    } else {
        fprintf(stderr, "usage: paradox_fixture <folder> [empty|memo] | count <table> | dates "
                        "<table> <field> | memos <table> <field>\n");
        return 2;
    }
    if (failed)
        fprintf(stderr, "cannot write or read the tables\n");
    PX_shutdown();
    return failed ? 1 : 0;
}
