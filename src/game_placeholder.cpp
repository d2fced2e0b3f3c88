// Keeps the game library non-empty while subsystems arrive.
namespace game {
int placeholder() {
    return 0;
}
}  // namespace game
