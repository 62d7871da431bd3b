"""The steps of make_art.py, and the generators of the pictures that are composed rather than drawn."""
