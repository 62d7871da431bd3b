"""The recipes of the game's sounds; make_sounds.py names them and sets their levels."""
