// tumble: parses flags and starts the game.
int main() {
    return 0;
}
