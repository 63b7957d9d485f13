# Runs one case, chosen with --case=NAME on the command line, and prints one
# line "QVPEER {json}" with the frame times measured inside Godot.
#
# A frame is the time between two consecutive _process calls of this node,
# which is first in the tree, so it holds one physics step (with --fixed-fps
# 60), every node's _process, the scene tree's timers and the engine's own
# work. The "empty" case is the same scene without a payload; the payload's
# cost is a case's frame minus the empty frame.
extends Node

const WARMUP = 30
const BOXES_PER_SIDE = 10
const TIMERS = 10000
const LISTENERS = 1000
const RAISES_PER_FRAME = 100

signal ping

var case_name = "empty"
var frames_wanted = 300
var frame = 0
var last = 0
var measuring = false
var setup_us = 0  # payload built inside the first measured frame, taken out of it
var intervals = []
var physics_steps = 0  # during the measured frames: one per frame with --fixed-fps 60
var target = null
var bodies = []
var lcg = 12345


func _ready():
	for arg in OS.get_cmdline_args():
		if arg.begins_with("--case="):
			case_name = arg.split("=")[1]
	seed(12345)
	match case_name:
		"empty":
			pass
		"frame10k":
			add_nodes(10000, true)
		"frame100k":
			add_nodes(100000, true)
		"idle100k":
			add_nodes(100000, false)
		"timers":
			frames_wanted = 121  # two seconds of 60 Hz frames and the one the last is due in
		"signals":
			frames_wanted = 100  # 100 frames of 100 raises: 10,000 raises
			add_listeners()
		"physics":
			frames_wanted = 600
		_:
			printerr("unknown case " + case_name)
			get_tree().quit(2)


func add_nodes(count, updating):
	var script = load("res://Accumulator.gd")
	for i in count:
		var n = Node.new()
		if updating:
			n.set_script(script)
		add_child(n)


func add_listeners():
	var script = load("res://Listener.gd")
	for i in LISTENERS:
		var n = Node.new()
		n.set_script(script)
		add_child(n)
		connect("ping", n, "on_event")


func start_timers():
	target = Node.new()
	target.set_script(load("res://Listener.gd"))
	add_child(target)
	for i in TIMERS:
		var t = get_tree().create_timer(rand_range(0.0, 2.0))
		t.connect("timeout", target, "on_event")


# The same jittered grid as our physics benchmark, from the same generator.
func jitter(size):
	lcg = (lcg * 1664525 + 1013904223) & 0xFFFFFFFF
	return (float(lcg >> 8) / float(1 << 24) - 0.5) * size


# Every pair has friction 0.6 and no bounce, as in ours: Godot's Bullet takes
# the smaller friction of a pair (measured on slopes), so the floor gets the
# boxes' material. Shapes keep Godot's default margin of 0.04, Bullet's. A body
# sleeps after two seconds below 0.2 m/s and 0.2 rad/s, which is not
# adjustable here; our benchmark sets the same thresholds.
func start_physics():
	var material = PhysicsMaterial.new()
	material.friction = 0.6
	var floor_body = StaticBody.new()
	floor_body.physics_material_override = material
	var floor_shape = CollisionShape.new()
	floor_shape.shape = BoxShape.new()
	floor_shape.shape.extents = Vector3(50, 0.5, 50)
	floor_body.add_child(floor_shape)
	floor_body.translation = Vector3(0, -0.5, 0)
	add_child(floor_body)
	var box = BoxShape.new()
	box.extents = Vector3(0.5, 0.5, 0.5)
	for y in BOXES_PER_SIDE:
		for x in BOXES_PER_SIDE:
			for z in BOXES_PER_SIDE:
				var px = 1.5 * (x - 4.5) + jitter(0.2)
				var py = 1.0 + 1.5 * y
				var pz = 1.5 * (z - 4.5) + jitter(0.2)
				var e = Vector3(deg2rad(jitter(20)), deg2rad(jitter(40)), deg2rad(jitter(20)))
				var body = RigidBody.new()
				body.mass = 1
				body.linear_damp = 0
				body.angular_damp = 0.05
				body.physics_material_override = material
				var cs = CollisionShape.new()
				cs.shape = box
				body.add_child(cs)
				body.transform = Transform(Basis(e), Vector3(px, py, pz))
				add_child(body)
				bodies.append(body)


func start_payload():
	var t0 = OS.get_ticks_usec()
	if case_name == "timers":
		start_timers()
	elif case_name == "physics":
		start_physics()
	setup_us = OS.get_ticks_usec() - t0


func _physics_process(_delta):
	if measuring:
		physics_steps += 1


func _process(_delta):
	var now = OS.get_ticks_usec()
	if measuring:
		var interval = now - last
		if intervals.empty():
			interval -= setup_us
		intervals.append(interval)
		if intervals.size() >= frames_wanted:
			finish()
			return
	last = now
	frame += 1
	if frame == WARMUP:
		measuring = true
		start_payload()
		last = OS.get_ticks_usec() - setup_us
	if measuring and case_name == "signals":
		for i in RAISES_PER_FRAME:
			emit_signal("ping")


func finish():
	measuring = false
	var sorted = intervals.duplicate()
	sorted.sort()
	var total = 0
	for i in intervals:
		total += i
	var result = {
		"case": case_name,
		"frames": intervals.size(),
		"physics_steps": physics_steps,
		"median_us": sorted[sorted.size() / 2],
		"mean_us": float(total) / intervals.size(),
		"setup_us": setup_us,
		"physics_server": PhysicsServer.get_class(),
		"version": Engine.get_version_info()["string"],
	}
	if case_name == "timers":
		result["fired"] = target.hits
	elif case_name == "signals":
		result["calls_per_listener"] = get_child(0).hits
		result["raises"] = intervals.size() * RAISES_PER_FRAME
	elif case_name == "physics":
		var asleep = 0
		var heights = 0.0
		for b in bodies:
			if b.sleeping:
				asleep += 1
			heights += b.translation.y
		result["asleep"] = asleep
		result["height_sum"] = heights
	print("QVPEER " + to_json(result))
	get_tree().quit()
