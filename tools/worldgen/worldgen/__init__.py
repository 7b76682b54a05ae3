"""Builds the factory scene templates (worlds, stages, layout pieces, avatar, effects)."""
