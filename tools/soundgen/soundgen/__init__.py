"""Synthesised sound effects and music for the game, rendered with sox at build time."""
