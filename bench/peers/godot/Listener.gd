# A connection target of the signal case and the timer case: count the calls.
extends Node

var hits = 0

func on_event():
	hits += 1
