# The per-frame work of the frame-loop case: add the frame time to a field.
extends Node

var total = 0.0

func _process(delta):
	total += delta
