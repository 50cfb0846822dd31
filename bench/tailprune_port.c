/* tailprune as a plain C program would be written: printf and puts for the output, scanf for the
 * input, the C library's own buffering and no screen at all. The transcript benchmark holds the
 * real program against it, after checking that both write the same bytes for its input.
 *
 * What a console would echo of a typed line is written back as it is read: the typed number, or
 * the end of a line at a pause. For the benchmark's input (plain numbers and empty lines) that is
 * exactly the typed text. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

struct node {
    int16_t info;
    struct node* next;
};

static int16_t read_integer(void) {
    int value;
    int read = scanf("%d", &value);
    if (read == EOF) exit(255);
    if (read != 1) {
        fputs("Runtime error 106\n", stderr);
        exit(106);
    }
    if (scanf("%*[^\n]") == EOF || getchar() == EOF) exit(255);
    printf("%d\n", value);
    return (int16_t)value;
}

static void pause_for_enter(void) {
    fputs("Tekan Sembarang Kunci untuk Melanjutkan.", stdout);
    if (scanf("%*[^\n]") == EOF || getchar() == EOF) exit(255);
    putchar('\n');
}

static void append_last(struct node** first, struct node* node) {
    if (*first == NULL) {
        *first = node;
        return;
    }
    struct node* last = *first;
    while (last->next != NULL) last = last->next;
    last->next = node;
}

static struct node* remove_last(struct node** first) {
    puts("MENGHAPUS EKOR");
    struct node* previous = NULL;
    struct node* current = *first;
    while (current->next != NULL) {
        previous = current;
        current = current->next;
    }
    if (previous == NULL) {
        *first = NULL;
    } else {
        previous->next = NULL;
    }
    return current;
}

static struct node* enter_list(void) {
    struct node* first = NULL;
    puts("Membangun Senarai (LIST) dengan data bil. integer");
    puts("-------------------------------------------------");
    puts("Masukan data, jika selesai ketik 9999 : ");
    fputs("Masukan data : ", stdout);
    int16_t value = read_integer();
    while (value != 9999) {
        struct node* node = malloc(sizeof *node);
        if (node == NULL) {
            fputs("Runtime error 203\n", stderr);
            exit(203);
        }
        node->info = value;
        node->next = NULL;
        append_last(&first, node);
        fputs("Masukan data : ", stdout);
        value = read_integer();
    }
    return first;
}

static void print_list(const struct node* first) {
    puts("\nMencetak isi Senarai (LIST) :");
    if (first == NULL) {
        puts("Senarai Kosong");
        return;
    }
    size_t position = 1;
    for (const struct node* node = first; node != NULL; node = node->next, ++position) {
        printf("data - %2zu : %3d\n", position, node->info);
    }
}

static void print_length(const struct node* first) {
    size_t count = 0;
    for (const struct node* node = first; node != NULL; node = node->next) ++count;
    printf("Jumlah Elemen Senarai = %zu\n", count);
}

int main(void) {
    struct node* first = enter_list();
    print_list(first);
    print_length(first);
    putchar('\n');
    pause_for_enter();
    for (size_t removal = 1; first != NULL; ++removal) {
        printf("\nProses Hapus ke : %zu\n", removal);
        free(remove_last(&first));
        print_list(first);
        print_length(first);
        putchar('\n');
        pause_for_enter();
    }
    fputs("SELESAI", stdout);
    return 0;
}
